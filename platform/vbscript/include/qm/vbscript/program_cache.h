#pragma once
// Parsed programs shared by text: a template evaluated for 10,000 objects is
// parsed once. The key is the whole text (hashed, then compared in full), so
// two texts differing anywhere are two programs.
//
// The cache is process-wide and guarded by a mutex (engines on different
// threads may share it; Programs are immutable). It keeps the most recently
// used programs up to a total text size and count; a program still in use
// lives on in its users when the cache lets it go. Texts with syntax errors
// are not kept.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "qm/vbscript/program.h"

namespace qm::vbscript {

class ProgramCache {
public:
    static constexpr std::size_t kDefaultMaxPrograms = 1024;
    static constexpr std::size_t kDefaultMaxTextBytes = 64u * 1024u * 1024u;

    ProgramCache(std::size_t maxPrograms = kDefaultMaxPrograms, std::size_t maxTextBytes = kDefaultMaxTextBytes);
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    static ProgramCache& global();

    // The program of `text`, parsed now or earlier.
    ParseResult get(std::string_view text);

    void clear();
    std::size_t size() const;

    // Test hook: how many texts any cache of the process has actually parsed.
    static std::uint64_t parseCount() noexcept;

private:
    struct Entry {
        std::shared_ptr<const Program> program;
        std::list<std::string_view>::iterator recent;
    };

    void evictOverflow();

    mutable std::mutex mutex_;
    std::size_t maxPrograms_;
    std::size_t maxTextBytes_;
    std::size_t textBytes_ = 0;
    std::list<std::string_view> recent_;  // most recently used first; views into the programs' sources
    std::unordered_map<std::string_view, Entry> entries_;
};

}  // namespace qm::vbscript
