#pragma once
// The objects that reference or inherit from one object, in address order.
// Internal.
//
// A few objects gather hundreds of thousands of back-links (the column
// template, a display entry), and new objects take addresses anywhere
// freed memory lies: putting each new link in its place in one sorted array
// moved half the list each time, the one cost of a bulk build that grew
// with the model. New links wait in a short unsorted tail instead, which
// joins the sorted part once it is as long as the square root of the list
// (or whenever the whole list is asked for in order), so an insert costs
// about that root and the order every reader sees stays the address order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

namespace opf {

class object;

class back_link_list {
public:
    // Keeps duplicates: a referencing object is listed once per reference.
    void insert(object* o);
    // Removes one occurrence; false when there was none.
    bool erase_one(const object* o);
    bool contains(const object* o) const;
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The whole list in address order. The reference holds until the list
    // next changes.
    const std::vector<object*>& in_order() const;

private:
    // A tail this short is always left to wait.
    static constexpr std::size_t short_tail = 32;

    void merge_tail() const;

    // items_[0, ordered_) in address order, the rest as they came.
    mutable std::vector<object*> items_;
    mutable std::size_t ordered_ = 0;
};

inline void back_link_list::insert(object* o) {
    // Links that come in address order (a file's resolve, most of a build)
    // go straight to the end of the sorted part.
    if (ordered_ == items_.size() && (items_.empty() || !std::less<object*>()(o, items_.back()))) {
        items_.push_back(o);
        ++ordered_;
        return;
    }
    items_.push_back(o);
    const std::size_t tail = items_.size() - ordered_;
    if (tail > short_tail && tail * tail > ordered_) merge_tail();
}

inline bool back_link_list::erase_one(const object* o) {
    const auto tail_begin = items_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    if (auto in_tail = std::find(tail_begin, items_.end(), o); in_tail != items_.end()) {
        // The tail has no order to keep.
        *in_tail = items_.back();
        items_.pop_back();
        return true;
    }
    const auto it = std::lower_bound(items_.begin(), tail_begin, const_cast<object*>(o), std::less<object*>());
    if (it == tail_begin || *it != o) return false;
    items_.erase(it);
    --ordered_;
    return true;
}

inline bool back_link_list::contains(const object* o) const {
    const auto tail_begin = items_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    return std::binary_search(items_.begin(), tail_begin, const_cast<object*>(o), std::less<object*>()) ||
           std::find(tail_begin, items_.end(), o) != items_.end();
}

inline const std::vector<object*>& back_link_list::in_order() const {
    if (ordered_ != items_.size()) merge_tail();
    return items_;
}

inline void back_link_list::merge_tail() const {
    const auto middle = items_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    std::sort(middle, items_.end(), std::less<object*>());
    if (ordered_ > 0 && std::less<object*>()(*middle, *std::prev(middle)))
        std::inplace_merge(items_.begin(), middle, items_.end(), std::less<object*>());
    ordered_ = items_.size();
}

}  // namespace opf
