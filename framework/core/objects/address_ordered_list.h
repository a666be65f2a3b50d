#pragma once
// A list of addresses of polymorphic objects that readers see in address
// order, kept in a vector and a count its owner holds: a subject's observers
// (opf/observer.h), the objects that reference or inherit from an object
// (back_link_list.h). Keeps duplicates; an owner that wants a set asks
// contains() first. Internal.
//
// A few of these lists grow to hundreds of thousands of entries that come and
// go anywhere in the order (a display entry is watched by every column figure
// of its diagram, the column template is inherited by every column, and new
// objects take addresses wherever freed memory lies). Putting each new entry
// in its place, or taking each leaving one out of its place, moved half the
// list each time: the costs of a bulk build and of its undo that grew with
// the model. So:
// - a new entry waits in a short unsorted tail, which joins the sorted part
//   once it is as long as the square root of the list, or whenever the whole
//   list is read in order: an insert costs about that root;
// - an entry that leaves the sorted part keeps its place as a mark: its
//   address with the lowest bit set. The objects are aligned to at least two
//   bytes, so no entry has that bit, and a mark sorts just after the address
//   it marks and before any other: the sorted part stays sorted and
//   searchable, and the entries equal to an address stand before its marks.
//   A removal costs a binary search. The marks go when the tail joins or the
//   list is read in order; an entry that leaves the end of a list without a
//   tail goes at once, with the marks before it. So a list without a tail
//   never ends in a mark, and a list without entries is an empty vector.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "objects/address_sort.h"

namespace opf {

template <class T>
class address_ordered_list {
public:
    // items[0, ordered) in address order (marks among them), the rest as they
    // came.
    address_ordered_list(std::vector<T*>& items, std::size_t& ordered) : items_(items), ordered_(ordered) {}

    void insert(T* item);
    // Inserts without ever joining the tail, however long it grows: for a
    // batch of inserts that reads the list in order once, at its end.
    void append(T* item);
    // The list in address order with repeated entries dropped; how many went.
    std::size_t drop_repeats();
    // Removes one occurrence; false when there was none.
    bool erase_one(const T* item);
    bool contains(const T* item) const;
    bool empty() const { return items_.empty(); }
    // The whole list in address order, marks dropped. The reference holds
    // until the list next changes.
    const std::vector<T*>& in_order() const;

private:
    // A tail this short is always left to wait.
    static constexpr std::size_t short_tail = 32;

    // A function object rather than a function: the sorts and searches
    // inline it, where a function pointer costs a call per comparison.
    static constexpr std::less<const T*> before{};
    static bool is_mark(const T* p) { return (reinterpret_cast<std::uintptr_t>(p) & 1u) != 0; }
    static T* mark_of(const T* p) { return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) | 1u); }

    typename std::vector<T*>::iterator tail_begin() const {
        return items_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    }
    // Without a tail, the marks at the end go.
    void drop_marks_at_the_end() const;
    void tidy() const;

    std::vector<T*>& items_;
    std::size_t& ordered_;
};

template <class T>
void address_ordered_list<T>::insert(T* item) {
    // Entries that come in address order (a file's resolve, most of a build)
    // go straight to the end of the sorted part.
    if (ordered_ == items_.size() && (items_.empty() || !before(item, items_.back()))) {
        items_.push_back(item);
        ++ordered_;
        return;
    }
    items_.push_back(item);
    const std::size_t tail = items_.size() - ordered_;
    if (tail > short_tail && tail * tail > ordered_) tidy();
}

template <class T>
void address_ordered_list<T>::append(T* item) {
    if (ordered_ == items_.size() && (items_.empty() || !before(item, items_.back()))) ++ordered_;
    items_.push_back(item);
}

template <class T>
std::size_t address_ordered_list<T>::drop_repeats() {
    tidy();
    const auto kept_end = std::unique(items_.begin(), items_.end());
    const auto dropped = static_cast<std::size_t>(items_.end() - kept_end);
    items_.erase(kept_end, items_.end());
    ordered_ = items_.size();
    return dropped;
}

template <class T>
bool address_ordered_list<T>::erase_one(const T* item) {
    // The last entry equal to `item` in the sorted part: its marks sort after it.
    const auto after = std::upper_bound(items_.begin(), tail_begin(), item, before);
    if (after != items_.begin() && *std::prev(after) == item) {
        if (after == items_.end()) {
            items_.pop_back();
            --ordered_;
            drop_marks_at_the_end();
        } else {
            *std::prev(after) = mark_of(item);
        }
        return true;
    }
    if (auto in_tail = std::find(tail_begin(), items_.end(), item); in_tail != items_.end()) {
        // The tail has no order to keep.
        *in_tail = items_.back();
        items_.pop_back();
        drop_marks_at_the_end();
        return true;
    }
    return false;
}

template <class T>
bool address_ordered_list<T>::contains(const T* item) const {
    return std::binary_search(items_.begin(), tail_begin(), item, before) ||
           std::find(tail_begin(), items_.end(), item) != items_.end();
}

template <class T>
const std::vector<T*>& address_ordered_list<T>::in_order() const {
    tidy();
    return items_;
}

template <class T>
void address_ordered_list<T>::drop_marks_at_the_end() const {
    if (ordered_ != items_.size()) return;
    while (!items_.empty() && is_mark(items_.back())) items_.pop_back();
    ordered_ = items_.size();
}

template <class T>
void address_ordered_list<T>::tidy() const {
    // Only the sorted part holds marks; the tail keeps its place after it.
    const auto marks_end = tail_begin();
    const auto kept_end = std::remove_if(items_.begin(), marks_end, is_mark);
    if (kept_end != marks_end) {
        ordered_ = static_cast<std::size_t>(kept_end - items_.begin());
        items_.erase(kept_end, marks_end);
    }
    const auto middle = tail_begin();
    if (middle == items_.end()) return;
    // A file's links mostly come in address order, in long runs.
    sort_ascending_runs(middle, items_.end(), before);
    if (ordered_ > 0 && before(*middle, *std::prev(middle)))
        std::inplace_merge(items_.begin(), middle, items_.end(), before);
    ordered_ = items_.size();
}

}  // namespace opf
