#pragma once
// Private to the library: the numbers a model file gives the distinct sets
// of not-inheritable marks of its tree, so that each set is written once and
// each object names its set by number (both binary forms and XML).

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "files/compact_numbers.h"

namespace opf {

// The distinct sets of marks of a tree, numbered from 1 in the order they
// are first met (0 stands for no marks). Objects share their sets, so a set
// is known by where its ids lie.
class compact_mark_sets {
public:
    void collect(std::span<const std::uint32_t> ids) {
        if (ids.empty()) return;
        if (numbers_.try_emplace(ids.data(), static_cast<std::uint32_t>(sets_.size() + 1)).second) sets_.push_back(ids);
    }

    std::uint32_t number_of(std::span<const std::uint32_t> ids) const {
        if (ids.empty()) return 0;
        const auto found = numbers_.find(ids.data());
        return found != numbers_.end() ? found->second : 0;
    }

    // The sets in the order of their numbers.
    const std::vector<std::span<const std::uint32_t>>& sets() const { return sets_; }

    void write(binary_output& out) const {
        compact::write_number(out, sets_.size());
        for (const std::span<const std::uint32_t> ids : sets_) {
            compact::write_number(out, ids.size());
            std::uint32_t previous = 0;
            for (const std::uint32_t id : ids) {
                compact::write_step(out, previous, id);
                previous = id;
            }
        }
    }

private:
    std::unordered_map<const std::uint32_t*, std::uint32_t> numbers_;
    std::vector<std::span<const std::uint32_t>> sets_;
};

}  // namespace opf
