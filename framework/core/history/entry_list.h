#pragma once
// The history's lists of entries (message_history_impl.h): its messages and
// runs of marks, oldest first. A large edit records millions of them. A
// vector doubling its room copies every entry into new memory each time, and
// the heap maps each room of that size afresh and unmaps the old one: building
// 10,000 tables wrote some 120 MB of fresh pages, a page fault per 4 KiB,
// and copied 80 MB, for a list of 60 MB. This list keeps its entries in a
// mapping of its own once they outgrow a small block of the heap, and grows
// the mapping by moving its pages to a larger one (mremap), never copying
// them nor touching a page again.

#include <cstddef>
#include <span>

namespace opf {

class message_impl;

class entry_list {
public:
    entry_list() = default;
    ~entry_list();
    entry_list(const entry_list&) = delete;
    entry_list& operator=(const entry_list&) = delete;

    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool empty() const { return end_ == begin_; }
    message_impl* operator[](std::size_t index) const { return begin_[index]; }
    message_impl* front() const { return *begin_; }
    message_impl* back() const { return end_[-1]; }
    message_impl* const* begin() const { return begin_; }
    message_impl* const* end() const { return end_; }
    std::span<message_impl* const> view() const { return {begin_, end_}; }

    void push_back(message_impl* entry) {
        if (end_ == room_end_) [[unlikely]]
            grow(size() + 1);
        *end_++ = entry;
    }
    void pop_back() { --end_; }
    // Room for `count` entries in all.
    void reserve(std::size_t count) {
        if (count > static_cast<std::size_t>(room_end_ - begin_)) grow(count);
    }
    // Drops the oldest `count` entries; the others move to the front.
    void erase_front(std::size_t count);
    // Keeps the room.
    void clear() { end_ = begin_; }
    // The list becomes a copy of `entries`.
    void assign(std::span<message_impl* const> entries);

private:
    // Room for at least `count` entries, twice as much as before or more.
    void grow(std::size_t count);
    void release() noexcept;

    message_impl** begin_ = nullptr;
    message_impl** end_ = nullptr;
    message_impl** room_end_ = nullptr;
    // The room is a mapping of its own, not a block of the heap.
    bool mapped_ = false;
};

}  // namespace opf
