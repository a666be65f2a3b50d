#pragma once
// A short list of objects that needs no memory of its own while it holds one
// entry. Most objects of a model inherit from exactly one other (a column
// from its template, a figure from its diagram's): a vector behind a
// pointer cost two allocations for that one entry, on every object a file
// brings. Internal.

#include <cstddef>
#include <cstdint>

namespace opf {

class object;

class short_object_list {
public:
    short_object_list() = default;
    ~short_object_list() { release(); }
    short_object_list(const short_object_list&) = delete;
    short_object_list& operator=(const short_object_list&) = delete;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    object* const* begin() const { return data(); }
    object* const* end() const { return data() + size_; }
    object*& operator[](std::size_t index) { return data()[index]; }
    object* operator[](std::size_t index) const { return data()[index]; }
    object* back() const { return data()[size_ - 1]; }

    // Puts the object before the entry at `index` (at most size()).
    void insert(std::size_t index, object* o);
    void push_back(object* o) { insert(size_, o); }
    void erase(std::size_t index);
    // Empties the list and gives back what it took.
    void clear();

private:
    // One entry is kept in place of the pointer to the entries.
    static constexpr std::uint32_t in_place = 1;

    object** data() { return capacity_ == in_place ? &one_ : many_; }
    object* const* data() const { return capacity_ == in_place ? &one_ : many_; }
    void release();

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = in_place;
    union {
        object* one_ = nullptr;
        object** many_;
    };
};

}  // namespace opf
