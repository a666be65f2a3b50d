#include "subset_tree_expansion.h"

#include <QtEndian>

#include "frame/main_frame.h"
#include "layout/frame_layout.h"

namespace qm::pages::settings {
namespace {

constexpr std::int32_t kExpansionVersion = 1;
constexpr qsizetype kHeaderBytes = 8;
constexpr qsizetype kRecordBytes = 6;

void appendInt(QByteArray& out, std::int32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::int32_t intAt(const QByteArray& in, qsizetype at) { return qFromLittleEndian<std::int32_t>(in.constData() + at); }

}  // namespace

std::vector<SubsetTreeExpansion>& subsetTreeExpansionRecords() {
    static std::vector<SubsetTreeExpansion> records;
    return records;
}

QByteArray saveModelSubsetTreeExpands() {
    const std::vector<SubsetTreeExpansion>& records = subsetTreeExpansionRecords();
    QByteArray out;
    appendInt(out, kExpansionVersion);
    appendInt(out, static_cast<std::int32_t>(records.size()));
    for (const SubsetTreeExpansion& r : records) {
        appendInt(out, static_cast<std::int32_t>(r.objectType));
        out.append(r.filtersExpanded ? '\1' : '\0');
        out.append(r.instancesExpanded ? '\1' : '\0');
    }
    return out;
}

bool loadModelSubsetTreeExpands(const QByteArray& stream) {
    if (stream.size() < kHeaderBytes) return false;
    // The version is not looked at: every version so far has this form.
    const std::int32_t count = intAt(stream, 4);
    if (count < 0 || count > (stream.size() - kHeaderBytes) / kRecordBytes ||
        stream.size() != kHeaderBytes + count * kRecordBytes)
        return false;
    std::vector<SubsetTreeExpansion> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const qsizetype at = kHeaderBytes + i * kRecordBytes;
        const auto filters = static_cast<unsigned char>(stream[at + 4]);
        const auto instances = static_cast<unsigned char>(stream[at + 5]);
        if (filters > 1 || instances > 1) return false;
        read.push_back({static_cast<std::uint32_t>(intAt(stream, at)), filters == 1, instances == 1});
    }
    subsetTreeExpansionRecords() = std::move(read);
    return true;
}

void readSubsetTreeExpansionFromLayout() {
    static bool read = false;
    shell::CMainFrame* frame = shell::mainFrame();
    shell::FrameLayout* layout = frame != nullptr ? frame->frameLayoutIfMade() : nullptr;
    if (read || layout == nullptr) return;
    read = true;
    const QByteArray& stored = layout->modelSubsetTreeExpands();
    if (!stored.isEmpty() && !loadModelSubsetTreeExpands(stored)) {
        qWarning("The saved expansion of the model subset trees is damaged; it was dropped.");
        layout->setModelSubsetTreeExpands({});
    }
}

void writeSubsetTreeExpansionToLayout() {
    shell::CMainFrame* frame = shell::mainFrame();
    if (shell::FrameLayout* layout = frame != nullptr ? frame->frameLayoutIfMade() : nullptr)
        layout->setModelSubsetTreeExpands(saveModelSubsetTreeExpands());
}

}  // namespace qm::pages::settings
