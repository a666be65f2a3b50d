#pragma once
// An object's local values: one sorted array of (property id, value) pairs,
// ascending by id as the files write them. A model holds millions of values
// in objects of a dozen values each, so a tree node per value would cost an
// allocation, a pointer chase and some fifty bytes per value for nothing:
// here a whole object's values sit in one allocation, found by a scan of a
// few entries or a binary search of more. The interface is the part of
// std::map the framework uses.
//
// Inserting or erasing moves the entries after it: iterators and references
// to entries do not survive a change of the store, while the values
// themselves (owned through their pointers) stay where they are.
//
// Every value enters and leaves an object here (a set, an undo, a file read,
// a copy, a deletion): the census of held values (held_value_count.h) is
// kept here and nowhere else.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "objects/held_value_count.h"
#include "opf/property.h"
#include "values/value_pool.h"

namespace opf {

class property_store {
public:
    using value_type = std::pair<std::uint32_t, std::unique_ptr<abstract_property>>;
    // The arrays are small (a dozen entries) and there is one per object:
    // the pool cuts them beside the objects, where a read reaches them next.
    using entries = std::vector<value_type, pooled_allocator<value_type, value_pool::area::objects>>;
    using iterator = entries::iterator;
    using const_iterator = entries::const_iterator;

    property_store() = default;
    // The census counts each store's values once: a store is neither copied
    // nor moved.
    property_store(const property_store&) = delete;
    property_store& operator=(const property_store&) = delete;
    ~property_store() { clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        if (held_value_count::any_held()) [[unlikely]]
            for (const value_type& entry : entries_) held_value_count::note_left(entry.first);
        entries_.clear();
    }
    // Room for `count` entries, for a reader that knows how many come.
    void reserve(std::size_t count) { entries_.reserve(count); }

    // The first entry whose id is not below `id`.
    iterator lower_bound(std::uint32_t id) { return std::lower_bound(begin(), end(), id, id_below); }
    const_iterator lower_bound(std::uint32_t id) const { return std::lower_bound(begin(), end(), id, id_below); }

    iterator find(std::uint32_t id) { return begin() + static_cast<std::ptrdiff_t>(index_of(id)); }
    const_iterator find(std::uint32_t id) const { return begin() + static_cast<std::ptrdiff_t>(index_of(id)); }
    std::size_t count(std::uint32_t id) const { return find(id) != end() ? 1 : 0; }
    // The value of `id`, null when there is none: a read wants the value
    // alone, not where its entry stands.
    const abstract_property* value_of(std::uint32_t id) const {
        const value_type* const at = entry_of(id);
        return at != nullptr ? at->second.get() : nullptr;
    }

    // The entry of `id`, made with no value when there is none; `second`
    // tells whether it was made.
    std::pair<iterator, bool> try_emplace(std::uint32_t id) {
        // Files and builds mostly bring an object's values in ascending id
        // order: a value above the last one goes last without a search.
        iterator at = !entries_.empty() && entries_.back().first < id ? end() : lower_bound(id);
        if (at != end() && at->first == id) return {at, false};
        if (entries_.capacity() == 0) {
            // Most objects of a large build hold two values: room for two
            // spares the smallest reallocations without keeping room that
            // most never fill (room for four took 32 bytes more each).
            entries_.reserve(initial_capacity);
            at = entries_.begin();
        }
        at = entries_.emplace(at, id, nullptr);
        held_value_count::note_entered(id);
        return {at, true};
    }
    std::unique_ptr<abstract_property>& operator[](std::uint32_t id) { return try_emplace(id).first->second; }

    iterator erase(const_iterator at) {
        held_value_count::note_left(at->first);
        return entries_.erase(at);
    }

private:
    static constexpr std::size_t initial_capacity = 2;

    // Where the entry of `id` stands, size() when there is none. Every read
    // of a value asks, mostly of a store of two to eight entries: those are
    // scanned in order, which stops at the first id not below `id` in fewer
    // instructions than the halvings of a search; longer stores are searched.
    static constexpr std::size_t scanned_up_to = 8;
    std::size_t index_of(std::uint32_t id) const {
        const value_type* const at = entry_of(id);
        return at != nullptr ? static_cast<std::size_t>(at - entries_.data()) : entries_.size();
    }
    const value_type* entry_of(std::uint32_t id) const {
        const value_type* const first = entries_.data();
        const value_type* const last = first + entries_.size();
        const value_type* at = first;
        if (entries_.size() <= scanned_up_to) {
            while (at != last && at->first < id) ++at;
        } else {
            at = std::lower_bound(first, last, id, id_below);
        }
        return at != last && at->first == id ? at : nullptr;
    }
    static bool id_below(const value_type& entry, std::uint32_t id) { return entry.first < id; }

    entries entries_;
};

}  // namespace opf
