#include "results/find_history.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

#include "settings/settings_store.h"

namespace qm::shell {
namespace {

const QString kSection = "Find";
const QString kName = "MRU";
constexpr std::uint32_t kStreamVersion = 3;
// The model's own meta type, first on every stored type path.
constexpr std::uint32_t kModelType = 1;

void putInt(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putText(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    putInt(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

void putPath(QByteArray& out, const std::vector<std::uint32_t>& path) {
    putInt(out, static_cast<std::uint32_t>(path.size()));
    for (std::uint32_t id : path) putInt(out, id);
}

// Reads the stream front to back; once a field runs past its end every
// later read fails too.
class StreamReader {
public:
    explicit StreamReader(const QByteArray& bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    std::optional<std::uint32_t> integer() {
        if (bytes_.size() - at_ < 4) return fail();
        const auto value = qFromLittleEndian<std::uint32_t>(bytes_.constData() + at_);
        at_ += 4;
        return value;
    }
    bool flag(bool& into) {
        if (atEnd()) return false;
        into = bytes_.at(at_++) != 0;
        return true;
    }
    bool text(QString& into) {
        const std::optional<std::uint32_t> length = integer();
        if (!length || *length > static_cast<std::uint32_t>(bytes_.size() - at_)) return fail().has_value();
        into = QString::fromUtf8(bytes_.constData() + at_, static_cast<qsizetype>(*length));
        at_ += *length;
        return true;
    }
    bool path(std::vector<std::uint32_t>& into) {
        const std::optional<std::uint32_t> count = integer();
        // Four bytes an id: a count the rest cannot hold is damage.
        if (!count || *count > static_cast<std::uint32_t>((bytes_.size() - at_) / 4)) return fail().has_value();
        into.clear();
        for (std::uint32_t i = 0; i < *count; ++i) into.push_back(*integer());
        return true;
    }

private:
    std::optional<std::uint32_t> fail() {
        at_ = bytes_.size();
        return std::nullopt;
    }
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// One entry; false when the stream ended inside it (what was read is kept).
bool readEntry(StreamReader& in, std::uint32_t version, ObjectFindCriteria& entry) {
    if (version >= 2 && !in.flag(entry.propertyExists)) return false;
    for (bool* option : {&entry.propertyDoesNotExist, &entry.matchCase, &entry.wholeWord, &entry.regularExpression,
                         &entry.activeDiagramOnly})
        if (!in.flag(*option)) return false;
    if (version >= 3)
        for (bool* state : {&entry.explicitlySet, &entry.notExplicitlySet, &entry.inherited, &entry.notInherited})
            if (!in.flag(*state)) return false;
    if (!in.text(entry.findText) || !in.text(entry.typeName) || !in.text(entry.propertyName)) return false;
    std::vector<std::uint32_t> typePath;
    if (!in.path(typePath)) return false;
    // The chosen type ends the path; a path of the model type alone (only a
    // damaged value holds one) searches all objects.
    entry.type = typePath.size() >= 2 ? typePath.back() : 0;
    const std::optional<std::uint32_t> property = in.integer();
    if (!property) return false;
    entry.propertyId = *property;
    return in.path(entry.holderPath);
}

}  // namespace

QByteArray FindHistory::write(const std::vector<ObjectFindCriteria>& entries) {
    QByteArray out;
    putInt(out, kStreamVersion);
    putInt(out, static_cast<std::uint32_t>(entries.size()));
    for (const ObjectFindCriteria& e : entries) {
        for (bool option : {e.propertyExists, e.propertyDoesNotExist, e.matchCase, e.wholeWord, e.regularExpression,
                            e.activeDiagramOnly, e.explicitlySet, e.notExplicitlySet, e.inherited, e.notInherited})
            out.append(option ? '\1' : '\0');
        putText(out, e.findText);
        putText(out, e.typeName);
        putText(out, e.propertyName);
        putPath(out, e.type == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{kModelType, e.type});
        putInt(out, e.propertyId);
        putPath(out, e.holderPath);
    }
    return out;
}

std::vector<ObjectFindCriteria> FindHistory::read(const QByteArray& stream) {
    std::vector<ObjectFindCriteria> entries;
    StreamReader in(stream);
    const std::uint32_t version = in.integer().value_or(1);
    const auto count = static_cast<std::int32_t>(in.integer().value_or(0));
    if (version < 1 || version > kStreamVersion) return entries;
    for (std::int32_t i = 0; i < count && !in.atEnd(); ++i) {
        ObjectFindCriteria entry;
        entry.propertyName.clear();  // a field the stream does not hold stays empty
        const bool whole = readEntry(in, version, entry);
        entries.push_back(std::move(entry));
        if (!whole) break;
    }
    if (entries.size() > static_cast<std::size_t>(kLength)) entries.resize(kLength);
    return entries;
}

std::vector<ObjectFindCriteria> FindHistory::entries() {
    const QByteArray stored = QByteArray::fromBase64(settings().readString(kSection, kName).toLatin1());
    if (stored.size() > kMostStoredBytes) return {};
    return read(stored);
}

QStringList FindHistory::texts() {
    QStringList texts;
    for (const ObjectFindCriteria& e : entries()) texts.append(e.findText);
    return texts;
}

void FindHistory::add(const ObjectFindCriteria& search) {
    std::vector<ObjectFindCriteria> list = entries();
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&search](const ObjectFindCriteria& e) { return e.findText == search.findText; });
    if (same == list.begin() && same != list.end()) return;
    if (same != list.end())
        std::rotate(list.begin(), same, same + 1);  // the older entry, its options as they were
    else
        list.insert(list.begin(), search);
    if (list.size() > static_cast<std::size_t>(kLength)) list.resize(kLength);
    settings().writeString(kSection, kName, QString::fromLatin1(write(list).toBase64()));
}

}  // namespace qm::shell
