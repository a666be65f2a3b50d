#include "opf/observer.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "objects/address_ordered_list.h"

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

// The observer list is an address_ordered_list (whose marks are addresses
// with the lowest bit set): a subject watched by hundreds of thousands of
// objects gains and loses watchers anywhere in its list without moving the
// rest of it.
static_assert(alignof(observer) >= 2);

namespace {

address_ordered_list<observer> observer_list(std::vector<observer*>& items, std::size_t& ordered) {
    return {items, ordered};
}

}  // namespace

void subject_impl::merge_tail() const { observer_list(observers_, ordered_).in_order(); }

std::vector<observer*> subject_impl::observers() const {
    merge_tail();
    return observers_;
}

bool subject_impl::attach(observer* o) {
    auto list = observer_list(observers_, ordered_);
    if (list.contains(o)) return false;
    list.insert(o);
    if (observer_impl* tracking = o->as_observer_impl()) tracking->add_subject(this);
    return true;
}

void subject_impl::attach_in_order(const std::vector<observer*>& in_address_order) {
    if (!observers_.empty()) {
        for (observer* o : in_address_order) (void)attach(o);
        return;
    }
    observers_.reserve(in_address_order.size());
    for (observer* o : in_address_order) {
        if (!observers_.empty() && observers_.back() == o) continue;
        observers_.push_back(o);
        if (observer_impl* tracking = o->as_observer_impl()) tracking->add_subject(this);
    }
    ordered_ = observers_.size();
}

bool subject_impl::detach(observer* o) {
    if (!observer_list(observers_, ordered_).erase_one(o)) return false;
    if (observer_impl* tracking = o->as_observer_impl()) tracking->remove_subject(this);
    return true;
}

bool subject_impl::is_attached(const observer* o) const { return observer_list(observers_, ordered_).contains(o); }

bool subject_impl::notify(const message& msg) {
    // A list without entries is empty: it never holds marks alone.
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
