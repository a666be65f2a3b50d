#include "opf/observer.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>

namespace opf {
namespace {

// Sorted-vector set operations by address. std::less gives a total order on
// pointers even where the built-in < does not.
template <class T>
bool sorted_insert(std::vector<T*>& list, T* item) {
    auto it = std::lower_bound(list.begin(), list.end(), item, std::less<T*>());
    if (it != list.end() && *it == item) return false;
    list.insert(it, item);
    return true;
}

template <class T>
bool sorted_erase(std::vector<T*>& list, T* item) {
    auto it = std::lower_bound(list.begin(), list.end(), item, std::less<T*>());
    if (it == list.end() || *it != item) return false;
    list.erase(it);
    return true;
}

}  // namespace

bool observer_impl::notify(subject&, const message&) { return true; }

void observer_impl::add_subject(subject* s) { sorted_insert(subjects_, s); }
void observer_impl::remove_subject(subject* s) { sorted_erase(subjects_, s); }

namespace {

// A tail this short is always left to wait.
constexpr std::size_t observer_short_tail = 32;

}  // namespace

void subject_impl::merge_tail() const {
    const auto middle = observers_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    std::sort(middle, observers_.end(), std::less<observer*>());
    if (ordered_ > 0 && middle != observers_.end() && std::less<observer*>()(*middle, *std::prev(middle)))
        std::inplace_merge(observers_.begin(), middle, observers_.end(), std::less<observer*>());
    ordered_ = observers_.size();
}

std::vector<observer*> subject_impl::observers() const {
    if (ordered_ != observers_.size()) merge_tail();
    return observers_;
}

bool subject_impl::attach(observer* o) {
    if (is_attached(o)) return false;
    // Watchers that come in address order (a file's resolve, most of a
    // build) go straight to the end of the ordered part.
    if (ordered_ == observers_.size() && (observers_.empty() || std::less<observer*>()(observers_.back(), o))) {
        observers_.push_back(o);
        ++ordered_;
    } else {
        observers_.push_back(o);
        const std::size_t tail = observers_.size() - ordered_;
        if (tail > observer_short_tail && tail * tail > ordered_) merge_tail();
    }
    if (auto* tracking = dynamic_cast<observer_impl*>(o)) tracking->add_subject(this);
    return true;
}

bool subject_impl::detach(observer* o) {
    const auto tail_begin = observers_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    if (auto in_tail = std::find(tail_begin, observers_.end(), o); in_tail != observers_.end()) {
        // The tail has no order to keep.
        *in_tail = observers_.back();
        observers_.pop_back();
    } else {
        const auto it = std::lower_bound(observers_.begin(), tail_begin, o, std::less<observer*>());
        if (it == tail_begin || *it != o) return false;
        observers_.erase(it);
        --ordered_;
    }
    if (auto* tracking = dynamic_cast<observer_impl*>(o)) tracking->remove_subject(this);
    return true;
}

bool subject_impl::is_attached(const observer* o) const {
    const auto tail_begin = observers_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    return std::binary_search(observers_.begin(), tail_begin, const_cast<observer*>(o), std::less<observer*>()) ||
           std::find(tail_begin, observers_.end(), o) != observers_.end();
}

bool subject_impl::notify(const message& msg) {
    if (observers_.empty()) return true;
    // Observers hear a message in address order.
    const std::vector<observer*> snapshot = observers();
    for (observer* o : snapshot) {
        if (!is_attached(o)) continue;  // detached by an earlier observer of this message
        if (!o->notify(*this, msg)) return false;
    }
    return true;
}

}  // namespace opf
