#pragma once
// The not-inheritable marks of an object. Objects of a model mostly carry
// the same few sets (every column of a model takes the marks its template's
// rules set, two dozen of them), so each distinct set of ids is kept once,
// shared by every object that carries it, and an object holds a handle to
// it: a pointer where each object used to hold a list of its own.
//
// A set is immutable; marking or unmarking moves the object's handle to the
// set with the id added or taken away. The ids are kept in id order, as a
// set, so that undoing an unmark puts the mark back where it was and undo
// restores the object's file record exactly.
//
// A set that no object holds any more is kept for a while: building a
// column marks its properties one at a time, passing through the same
// intermediate sets as the column before it. Such sets are freed in a batch
// once there are many of them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace opf {

class mark_set;

// What a set answers membership from, the first part of every set: asked
// on every inherited read, the question is answered where it is asked.
struct mark_set_lookup {
    std::uint32_t first = 0;
    std::uint64_t span = 0;  // the last id - first + 1; 0 for no ids
    // A bit per id from the first, when the ids lie close enough together;
    // null when they are searched.
    const std::uint64_t* bits = nullptr;
};

// A handle to a shared set of marks; null for no marks. Moves, never copies.
class mark_set_handle {
public:
    mark_set_handle() = default;
    mark_set_handle(const mark_set_handle&) = delete;
    mark_set_handle& operator=(const mark_set_handle&) = delete;
    mark_set_handle(mark_set_handle&& other) noexcept : set_(other.set_) { other.set_ = nullptr; }
    mark_set_handle& operator=(mark_set_handle&& other) noexcept;
    ~mark_set_handle() { reset(); }

    explicit operator bool() const { return set_ != nullptr; }
    bool contains(std::uint32_t id) const {
        if (set_ == nullptr) return false;
        const std::uint32_t offset = id - set_->first;  // ids below the first wrap past the span
        if (offset >= set_->span) return false;
        if (set_->bits != nullptr) return ((set_->bits[offset >> 6] >> (offset & 63)) & 1u) != 0;
        return contains_searched(id);
    }
    // The ids in id order; empty without marks.
    std::span<const std::uint32_t> ids() const;
    std::size_t size() const { return ids().size(); }

    // Adds the id; false when it is there already.
    bool add(std::uint32_t id);
    // Takes the id away; false when it is not there.
    bool remove(std::uint32_t id);
    // Adds every id of the list at once (a record read from a file); an id
    // listed twice is added once.
    void add_all(const std::vector<std::uint32_t>& ids);
    // Holds the set `other` holds, in place of its own (a file's records
    // name a few sets by number, each taken once).
    void share(const mark_set_handle& other);
    void reset();

private:
    const mark_set* held_set() const;
    bool contains_searched(std::uint32_t id) const;

    const mark_set_lookup* set_ = nullptr;
};

namespace mark_sets {

// How many distinct sets are kept now, held or not (for tests).
std::size_t kept_count();

}  // namespace mark_sets

}  // namespace opf
