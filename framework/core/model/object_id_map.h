#pragma once
// A model's objects by id: one flat table of (id, object) slots, open
// addressing with linear probing.
//
// Ids are handed out one after the other and files bring objects in id
// order, so the slot of an id is the id itself while it fits the table: a
// model's objects lie in the table in id order, inserting a file's objects
// writes the table front to back, and a run of ids never collides with
// itself. Only the bits above the table's size are hashed and folded into
// the slot, so that ids far apart (a stride of the table's size, say) do not
// pile up on the same slots. Runs of occupied slots keep their entries in
// the order of their home slots (Robin Hood placement): a search stops as
// soon as it is past where the id could be, and erasing moves back only the
// entries displaced behind the erased one (no tombstones) -- a model's long
// run of ids at their own slots is not walked to its end on every erase.
//
// The interface is the part of std::unordered_map the model uses; an entry
// never holds a null object. Inserting and erasing may move entries:
// iterators do not survive either.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "opf/large_blocks.h"

namespace opf {

class object;

class object_id_map {
public:
    struct entry {
        std::uint32_t first = 0;
        object* second = nullptr;
    };

    template <class Entry>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        basic_iterator() = default;
        basic_iterator(Entry* at, Entry* end) : at_(at), end_(end) { skip_empty(); }
        // A const iterator from a mutable one.
        template <class Other>
        basic_iterator(const basic_iterator<Other>& other) : at_(other.at_), end_(other.end_) {}

        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        basic_iterator& operator++() {
            ++at_;
            skip_empty();
            return *this;
        }
        basic_iterator operator++(int) {
            basic_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const basic_iterator& a, const basic_iterator& b) { return a.at_ == b.at_; }

    private:
        template <class>
        friend class basic_iterator;
        friend class object_id_map;

        void skip_empty() {
            while (at_ != end_ && at_->second == nullptr) ++at_;
        }

        Entry* at_ = nullptr;
        Entry* end_ = nullptr;
    };
    using iterator = basic_iterator<entry>;
    using const_iterator = basic_iterator<const entry>;

    object_id_map() = default;
    object_id_map(const object_id_map&) = delete;
    object_id_map& operator=(const object_id_map&) = delete;

    iterator begin() { return {slots_.get(), slots_.get() + capacity()}; }
    iterator end() { return {slots_.get() + capacity(), slots_.get() + capacity()}; }
    const_iterator begin() const { return {slots_.get(), slots_.get() + capacity()}; }
    const_iterator end() const { return {slots_.get() + capacity(), slots_.get() + capacity()}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator find(std::uint32_t id) {
        entry* found = find_slot(id);
        return found ? iterator(found, slots_.get() + capacity()) : end();
    }
    const_iterator find(std::uint32_t id) const {
        const entry* found = const_cast<object_id_map*>(this)->find_slot(id);
        return found ? const_iterator(found, slots_.get() + capacity()) : end();
    }
    // The object of `id`, null when there is none.
    object* object_of(std::uint32_t id) const {
        const entry* found = const_cast<object_id_map*>(this)->find_slot(id);
        return found ? found->second : nullptr;
    }

    // Inserts (id, o) unless `id` is present (kept as it is) or `o` is null;
    // answers whether it was inserted.
    bool emplace(std::uint32_t id, object* o) {
        if (!o) return false;
        if (find_slot(id)) return false;
        if ((size_ + 1) * max_load_denominator > capacity() * max_load_numerator) grow(size_ + 1);
        put(id, o);
        ++size_;
        return true;
    }

    // Answers how many entries went (0 or 1).
    std::size_t erase(std::uint32_t id) {
        entry* found = find_slot(id);
        if (!found) return 0;
        erase_slot(found);
        return 1;
    }
    // Erasing moves later entries of the run back (one may wrap round to
    // the table's end), so it ends any walk over the map.
    void erase(const_iterator at) { erase_slot(const_cast<entry*>(at.at_)); }

    // Room for `count` entries without growing.
    void reserve(std::size_t count) {
        if (count * max_load_denominator > capacity() * max_load_numerator) grow(count);
    }

    // Empties the map and gives its memory back.
    void clear() {
        slots_.reset();
        bits_ = 0;
        size_ = 0;
    }

private:
    static constexpr std::size_t max_load_numerator = 3;
    static constexpr std::size_t max_load_denominator = 4;
    static constexpr unsigned smallest_bits = 4;

    std::size_t capacity() const { return slots_ ? std::size_t{1} << bits_ : 0; }
    std::size_t mask() const { return capacity() - 1; }

    // The slot an id would take in an empty table: the id itself below the
    // table's size; the bits above it, mixed, change which slot.
    std::size_t home(std::uint32_t id) const {
        const std::uint64_t high = std::uint64_t{id} >> bits_;
        const std::uint64_t mixed = (high * 0x9E3779B97F4A7C15ull) >> (64 - bits_);
        return static_cast<std::size_t>((id ^ mixed) & mask());
    }

    // How far the entry in slot `at` sits past its home slot.
    std::size_t displacement(std::size_t at) const { return (at - home(slots_[at].first)) & mask(); }

    // Entries keep the order of their home slots along a run (the entry
    // farther from home goes first), so a search ends at the first entry
    // that sits closer to its home than the searched id would.
    entry* find_slot(std::uint32_t id) {
        if (size_ == 0) return nullptr;
        const std::size_t m = mask();
        std::size_t at = home(id);
        for (std::size_t distance = 0;; ++distance, at = (at + 1) & m) {
            entry& slot = slots_[at];
            if (slot.second == nullptr) return nullptr;
            if (slot.first == id) return &slot;
            if (displacement(at) < distance) return nullptr;
        }
    }

    // Places an id known to be absent; the table has room. An entry closer
    // to its home than the one being placed gives up its slot and is placed
    // further on in turn.
    void put(std::uint32_t id, object* o) {
        const std::size_t m = mask();
        entry placing{id, o};
        std::size_t at = home(id);
        for (std::size_t distance = 0;; ++distance, at = (at + 1) & m) {
            entry& slot = slots_[at];
            if (slot.second == nullptr) {
                slot = placing;
                return;
            }
            const std::size_t resident = displacement(at);
            if (resident < distance) {
                std::swap(slot, placing);
                distance = resident;
            }
        }
    }

    // Empties the slot and moves the rest of its run back by one, up to an
    // empty slot or an entry at its home. Ids handed out in order sit at
    // their homes, so erasing one moves nothing.
    void erase_slot(entry* slot) {
        const std::size_t m = mask();
        std::size_t hole = static_cast<std::size_t>(slot - slots_.get());
        for (std::size_t at = (hole + 1) & m; slots_[at].second != nullptr && displacement(at) != 0;
             at = (at + 1) & m) {
            slots_[hole] = slots_[at];
            hole = at;
        }
        slots_[hole] = {};
        --size_;
    }

    void grow(std::size_t count) {
        unsigned bits = bits_ > smallest_bits ? bits_ : smallest_bits;
        while ((std::size_t{1} << bits) * max_load_numerator < count * max_load_denominator) ++bits;
        if (slots_ && bits == bits_) return;
        large_blocks::array<entry> old = std::move(slots_);
        const std::size_t old_capacity = old ? std::size_t{1} << bits_ : 0;
        slots_ = large_blocks::make_array<entry>(std::size_t{1} << bits);
        bits_ = bits;
        for (std::size_t i = 0; i < old_capacity; ++i)
            if (old[i].second != nullptr) put(old[i].first, old[i].second);
    }

    // A large model's table takes megabytes: see opf/large_blocks.h.
    large_blocks::array<entry> slots_;
    unsigned bits_ = 0;
    std::size_t size_ = 0;
};

}  // namespace opf
