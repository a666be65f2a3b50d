#pragma once
// A short list of objects that needs no memory of its own while it holds one
// entry. Most objects of a model inherit from exactly one other (a column
// from its template, a figure from its diagram's): a vector behind a
// pointer cost two allocations for that one entry, on every object a file
// brings. The list is one word, as the pointer was: empty, the one entry
// itself, or (marked in its lowest bit, which no object's address has) the
// block that holds two or more. Internal.

#include <cstddef>
#include <cstdint>

namespace opf {

class object;

class short_object_list {
public:
    short_object_list() = default;
    ~short_object_list() { clear(); }
    short_object_list(const short_object_list&) = delete;
    short_object_list& operator=(const short_object_list&) = delete;

    bool empty() const { return word_ == nullptr; }
    std::size_t size() const { return in_block() ? block()->size : (word_ != nullptr ? 1 : 0); }
    object* const* begin() const { return data(); }
    object* const* end() const { return data() + size(); }
    object*& operator[](std::size_t index) { return data()[index]; }
    object* operator[](std::size_t index) const { return data()[index]; }
    object* back() const { return data()[size() - 1]; }

    // Puts the object before the entry at `index` (at most size()).
    void insert(std::size_t index, object* o);
    void push_back(object* o) { insert(size(), o); }
    void erase(std::size_t index);
    // Empties the list and gives back what it took.
    void clear();

private:
    // Two or more entries; the entries follow the header.
    struct entry_block {
        std::uint32_t size;
        std::uint32_t capacity;
    };
    static constexpr std::uintptr_t block_mark = 1;

    bool in_block() const { return (reinterpret_cast<std::uintptr_t>(word_) & block_mark) != 0; }
    entry_block* block() const {
        return reinterpret_cast<entry_block*>(reinterpret_cast<std::uintptr_t>(word_) & ~block_mark);
    }
    static object** entries_of(entry_block* b) { return reinterpret_cast<object**>(b + 1); }
    object** data() { return in_block() ? entries_of(block()) : &word_; }
    object* const* data() const { return in_block() ? entries_of(block()) : &word_; }
    // Moves the entries into a block with room for `capacity`.
    void grow(std::uint32_t capacity);

    object* word_ = nullptr;
};

}  // namespace opf
