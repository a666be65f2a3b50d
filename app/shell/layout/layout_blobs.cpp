#include "layout/layout_blobs.h"

#include <algorithm>

namespace qm::shell {
namespace {

constexpr std::int32_t kPropertyGroupsVersion = 1;
constexpr std::int32_t kWindowPlacementLength = 44;

}  // namespace

void LayoutBlobWriter::writeInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.append(static_cast<char>((bits >> shift) & 0xFFu));
}

void LayoutBlobWriter::writeBytes(const QByteArray& bytes) {
    writeInt(static_cast<std::int32_t>(bytes.size()));
    bytes_.append(bytes);
}

bool LayoutBlobReader::readInt(std::int32_t& value) {
    if (bytes_.size() - at_ < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool LayoutBlobReader::readBytes(QByteArray& bytes) {
    std::int32_t length = 0;
    if (!readInt(length) || length < 0 || bytes_.size() - at_ < length) return false;
    bytes = bytes_.mid(at_, length);
    at_ += length;
    return true;
}

bool PropertyGroupMemory::isExpanded(int key, const QString& name) const {
    const auto found = groups_.find(key);
    return found != groups_.end() && found->second.contains(name);
}

void PropertyGroupMemory::add(int key, const QString& name) {
    QStringList& names = groups_[key];
    if (!names.contains(name)) names << name;
}

void PropertyGroupMemory::remove(int key, const QString& name) {
    const auto found = groups_.find(key);
    if (found != groups_.end()) found->second.removeOne(name);
}

QByteArray PropertyGroupMemory::toBlob() const {
    LayoutBlobWriter out;
    out.writeInt(kPropertyGroupsVersion);
    out.writeInt(static_cast<std::int32_t>(groups_.size()));
    for (const auto& [key, names] : groups_) {
        out.writeInt(key);
        out.writeInt(static_cast<std::int32_t>(names.size()));
        for (const QString& name : names) out.writeBytes(name.toUtf8());
    }
    return out.bytes();
}

bool PropertyGroupMemory::fromBlob(const QByteArray& blob) {
    LayoutBlobReader in(blob);
    std::int32_t version = 0;
    std::int32_t keys = 0;
    if (!in.readInt(version) || version != kPropertyGroupsVersion || !in.readInt(keys) || keys < 0) return false;
    std::map<int, QStringList> read;
    for (std::int32_t k = 0; k < keys; ++k) {
        std::int32_t key = 0;
        std::int32_t count = 0;
        if (!in.readInt(key) || !in.readInt(count) || count < 0) return false;
        QStringList& names = read[key];
        for (std::int32_t n = 0; n < count; ++n) {
            QByteArray name;
            if (!in.readBytes(name)) return false;
            names << QString::fromUtf8(name);
        }
    }
    groups_ = std::move(read);
    return true;
}

void DiagramDisplayStates::record(std::uint32_t modelViewId, const QByteArray& state) {
    states_.erase(modelViewId);
    if (!state.isEmpty()) states_[modelViewId] = state;
}

QByteArray DiagramDisplayStates::state(std::uint32_t modelViewId) const {
    const auto found = states_.find(modelViewId);
    return found != states_.end() ? found->second : QByteArray();
}

QByteArray DiagramDisplayStates::toBlob(std::int32_t version) const {
    LayoutBlobWriter out;
    out.writeInt(version);
    out.writeInt(static_cast<std::int32_t>(states_.size()));
    for (const auto& [id, state] : states_) {
        out.writeInt(static_cast<std::int32_t>(id));
        out.writeBytes(state);
    }
    return out.bytes();
}

bool DiagramDisplayStates::fromBlob(const QByteArray& blob, std::int32_t version) {
    LayoutBlobReader in(blob);
    std::int32_t read = 0;
    std::int32_t count = 0;
    if (!in.readInt(read) || read != version || !in.readInt(count) || count < 0) return false;
    std::map<std::uint32_t, QByteArray> states;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        QByteArray state;
        if (!in.readInt(id) || !in.readBytes(state)) return false;
        if (!state.isEmpty()) states[static_cast<std::uint32_t>(id)] = state;
    }
    states_ = std::move(states);
    return true;
}

QByteArray WindowPlacement::toBlob() const {
    LayoutBlobWriter out;
    for (std::int32_t value : {kWindowPlacementLength, flags, showCommand, minPosition.x(), minPosition.y(),
                               maxPosition.x(), maxPosition.y(), normalPosition.left(), normalPosition.top(),
                               normalPosition.right() + 1, normalPosition.bottom() + 1})
        out.writeInt(value);
    return out.bytes();
}

bool WindowPlacement::fromBlob(const QByteArray& blob) {
    if (blob.size() != kWindowPlacementLength) return false;
    LayoutBlobReader in(blob);
    std::int32_t values[11] = {};
    for (std::int32_t& value : values)
        if (!in.readInt(value)) return false;
    if (values[0] != kWindowPlacementLength) return false;
    flags = values[1];
    showCommand = values[2];
    minPosition = {values[3], values[4]};
    maxPosition = {values[5], values[6]};
    normalPosition = QRect(QPoint(values[7], values[8]), QPoint(values[9] - 1, values[10] - 1));
    return true;
}

QByteArray modelViewIdBlob(std::uint32_t id) {
    LayoutBlobWriter out;
    out.writeInt(static_cast<std::int32_t>(id));
    return out.bytes();
}

bool modelViewIdFromBlob(const QByteArray& blob, std::uint32_t& id) {
    if (blob.size() != 4) return false;
    LayoutBlobReader in(blob);
    std::int32_t value = 0;
    if (!in.readInt(value)) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace qm::shell
