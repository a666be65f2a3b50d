#include "opf/observer.h"

#include <algorithm>
#include <functional>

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

template <class T>
bool sorted_contains(const std::vector<T*>& list, const T* item) {
    return std::binary_search(list.begin(), list.end(), const_cast<T*>(item), std::less<T*>());
}

}  // namespace

bool observer_impl::notify(subject&, const message&) { return true; }

void observer_impl::add_subject(subject* s) { sorted_insert(subjects_, s); }
void observer_impl::remove_subject(subject* s) { sorted_erase(subjects_, s); }

bool subject_impl::attach(observer* o) {
    if (!sorted_insert(observers_, o)) return false;
    if (auto* tracking = dynamic_cast<observer_impl*>(o)) tracking->add_subject(this);
    return true;
}

bool subject_impl::detach(observer* o) {
    if (!sorted_erase(observers_, o)) return false;
    if (auto* tracking = dynamic_cast<observer_impl*>(o)) tracking->remove_subject(this);
    return true;
}

bool subject_impl::is_attached(const observer* o) const { return sorted_contains(observers_, o); }

bool subject_impl::notify(const message& msg) {
    if (observers_.empty()) return true;
    const std::vector<observer*> snapshot = observers_;
    for (observer* o : snapshot) {
        if (!is_attached(o)) continue;  // detached by an earlier observer of this message
        if (!o->notify(*this, msg)) return false;
    }
    return true;
}

}  // namespace opf
