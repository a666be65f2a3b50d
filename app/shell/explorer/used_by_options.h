#pragma once
// The options of the Used By tree that hold for every object of a type, per
// group type, for the life of the process: today only "Prefix Table Name"
// (an object owned by a table shows "TABLE.NAME" instead of "NAME (TABLE)").
// The window keeps them in its layout file as the "UsedByInfo" stream.
//
// The stream: version 1, the number of entries, then per entry the edited
// object's type, the group's type, the number of pairs and each pair as an
// option id and its value; every integer 32-bit little-endian. A stream of
// another version, a negative or impossible count, a truncated stream or one
// with bytes after its last entry is refused whole: nothing is added.

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm::shell {

inline constexpr std::int32_t kPrefixTableNameOption = 1;
inline constexpr std::int32_t kUsedByInfoVersion = 1;

struct UsedByOptionEntry {
    std::int32_t objectType = 0;
    std::int32_t groupType = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> options;

    // Replaces the value of the option's pair, or appends the pair.
    void setOption(std::int32_t optionId, std::int32_t value);
    // The option's value; 0 (off) when the entry has no such pair.
    std::int32_t option(std::int32_t optionId) const;
};

class UsedByOptions {
public:
    // The list every Used By tree of the process shares.
    static UsedByOptions& instance();

    // The option for objects of `groupType` listed for an object of
    // `objectType`; 0 (off) when nothing was chosen.
    std::int32_t option(std::uint32_t objectType, std::uint32_t groupType, std::int32_t optionId) const;
    void setOption(std::uint32_t objectType, std::uint32_t groupType, std::int32_t optionId, std::int32_t value);

    const std::vector<UsedByOptionEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    QByteArray saveUsedByInfo() const;
    // Appends the stream's entries to the list (the list is not cleared
    // first); false for a damaged stream, which changes nothing.
    [[nodiscard]] bool loadUsedByInfo(const QByteArray& stream);

private:
    std::vector<UsedByOptionEntry> entries_;
};

}  // namespace qm::shell
