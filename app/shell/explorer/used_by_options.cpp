#include "explorer/used_by_options.h"

#include <algorithm>

#include "layout/layout_blobs.h"

namespace qm::shell {
namespace {

// The fewest bytes an entry and a pair take: a count larger than the stream
// could hold is refused before anything is read or reserved for it.
constexpr qsizetype kEntryBytes = 3 * 4;
constexpr qsizetype kPairBytes = 2 * 4;

}  // namespace

void UsedByOptionEntry::setOption(std::int32_t optionId, std::int32_t value) {
    const auto found = std::find_if(options.begin(), options.end(), [&](const auto& p) { return p.first == optionId; });
    if (found != options.end()) {
        found->second = value;
    } else {
        options.emplace_back(optionId, value);
    }
}

std::int32_t UsedByOptionEntry::option(std::int32_t optionId) const {
    const auto found = std::find_if(options.begin(), options.end(), [&](const auto& p) { return p.first == optionId; });
    return found != options.end() ? found->second : 0;
}

UsedByOptions& UsedByOptions::instance() {
    static UsedByOptions options;
    return options;
}

std::int32_t UsedByOptions::option(std::uint32_t objectType, std::uint32_t groupType, std::int32_t optionId) const {
    for (const UsedByOptionEntry& entry : entries_)
        if (entry.objectType == static_cast<std::int32_t>(objectType) &&
            entry.groupType == static_cast<std::int32_t>(groupType))
            return entry.option(optionId);
    return 0;
}

void UsedByOptions::setOption(std::uint32_t objectType, std::uint32_t groupType, std::int32_t optionId,
                              std::int32_t value) {
    for (UsedByOptionEntry& entry : entries_) {
        if (entry.objectType == static_cast<std::int32_t>(objectType) &&
            entry.groupType == static_cast<std::int32_t>(groupType)) {
            entry.setOption(optionId, value);
            return;
        }
    }
    UsedByOptionEntry& added = entries_.emplace_back();
    added.objectType = static_cast<std::int32_t>(objectType);
    added.groupType = static_cast<std::int32_t>(groupType);
    added.setOption(optionId, value);
}

QByteArray UsedByOptions::saveUsedByInfo() const {
    LayoutBlobWriter out;
    out.writeInt(kUsedByInfoVersion);
    out.writeInt(static_cast<std::int32_t>(entries_.size()));
    for (const UsedByOptionEntry& entry : entries_) {
        out.writeInt(entry.objectType);
        out.writeInt(entry.groupType);
        out.writeInt(static_cast<std::int32_t>(entry.options.size()));
        for (const auto& [id, value] : entry.options) {
            out.writeInt(id);
            out.writeInt(value);
        }
    }
    return out.bytes();
}

bool UsedByOptions::loadUsedByInfo(const QByteArray& stream) {
    LayoutBlobReader in(stream);
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!in.readInt(version) || version != kUsedByInfoVersion || !in.readInt(count) || count < 0 ||
        count > stream.size() / kEntryBytes)
        return false;
    std::vector<UsedByOptionEntry> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t e = 0; e < count; ++e) {
        UsedByOptionEntry& entry = read.emplace_back();
        std::int32_t pairs = 0;
        if (!in.readInt(entry.objectType) || !in.readInt(entry.groupType) || !in.readInt(pairs) || pairs < 0 ||
            pairs > stream.size() / kPairBytes)
            return false;
        for (std::int32_t p = 0; p < pairs; ++p) {
            std::int32_t id = 0;
            std::int32_t value = 0;
            if (!in.readInt(id) || !in.readInt(value)) return false;
            entry.options.emplace_back(id, value);
        }
    }
    if (!in.atEnd()) return false;
    entries_.insert(entries_.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

}  // namespace qm::shell
