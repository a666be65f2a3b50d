#include "opf/observer.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

#include <boost/container/small_vector.hpp>

#include "objects/address_ordered_list.h"
#include "objects/object_impl.h"
#include "values/value_pool.h"

namespace opf {

// Both one-word lists tell a list from a single entry by the lowest bit,
// which no observer's or subject's address has.
static_assert(alignof(observer) >= 2 && alignof(subject) >= 2);

namespace {

constexpr std::uintptr_t list_bit = 1;

bool is_list(std::uintptr_t word) { return (word & list_bit) != 0; }

// The subjects of an observer watching two or more: a count, the room, and
// the subjects in address order right behind, in one allocation. Most hold
// two or three (a figure watches its object and its diagram's display
// entry): they come from the pool of small blocks the values use, where the
// general heap cost more than the rest of attaching a file's observers.
struct subject_array {
    std::uint32_t size;
    std::uint32_t room;

    subject** items() { return reinterpret_cast<subject**>(this + 1); }
    subject** end() { return items() + size; }

    static std::size_t bytes(std::uint32_t room) { return sizeof(subject_array) + room * sizeof(subject*); }
    static subject_array* make(std::uint32_t room) {
        auto* a = static_cast<subject_array*>(value_pool::allocate(bytes(room), value_pool::area::values));
        a->size = 0;
        a->room = room;
        return a;
    }
    static void free(subject_array* a) { value_pool::release(a, bytes(a->room), value_pool::area::values); }
};
static_assert(sizeof(subject_array) % alignof(subject*) == 0);

subject_array* array_of(std::uintptr_t word) { return reinterpret_cast<subject_array*>(word & ~list_bit); }
std::uintptr_t word_of(subject_array* a) { return reinterpret_cast<std::uintptr_t>(a) | list_bit; }
std::uintptr_t word_of(const void* single) { return reinterpret_cast<std::uintptr_t>(single); }

// Moves on every detach from any subject. A message going round a list asks
// each observer whether it is still attached only once some detach happened
// since the round began: nearly every round sees none, and the question cost
// a search of the list for every observer of every message.
std::atomic<std::uint64_t> detaches{0};

}  // namespace

observer_impl::~observer_impl() {
    if (is_list(subjects_)) subject_array::free(array_of(subjects_));
}

bool observer_impl::notify(subject&, const message&) { return true; }

std::vector<subject*> observer_impl::subjects() const {
    if (subjects_ == 0) return {};
    if (!is_list(subjects_)) return {reinterpret_cast<subject*>(subjects_)};
    subject_array* a = array_of(subjects_);
    return {a->items(), a->end()};
}

void observer_impl::add_subject(subject* s) {
    // std::less gives a total order on pointers even where the built-in < does not.
    const std::less<subject*> before;
    if (subjects_ == 0) {
        subjects_ = word_of(s);
        return;
    }
    if (!is_list(subjects_)) {
        auto* only = reinterpret_cast<subject*>(subjects_);
        if (only == s) return;
        subject_array* a = subject_array::make(2);
        a->items()[0] = before(only, s) ? only : s;
        a->items()[1] = before(only, s) ? s : only;
        a->size = 2;
        subjects_ = word_of(a);
        return;
    }
    subject_array* a = array_of(subjects_);
    subject** at = std::lower_bound(a->items(), a->end(), s, before);
    if (at != a->end() && *at == s) return;
    const auto place = static_cast<std::size_t>(at - a->items());
    if (a->size == a->room) {
        subject_array* grown = subject_array::make(a->room * 2);
        std::memcpy(grown->items(), a->items(), a->size * sizeof(subject*));
        grown->size = a->size;
        subject_array::free(a);
        a = grown;
        subjects_ = word_of(a);
    }
    subject** items = a->items();
    std::memmove(items + place + 1, items + place, (a->size - place) * sizeof(subject*));
    items[place] = s;
    ++a->size;
}

void observer_impl::remove_subject(subject* s) {
    if (!is_list(subjects_)) {
        if (subjects_ == word_of(s)) subjects_ = 0;
        return;
    }
    subject_array* a = array_of(subjects_);
    subject** at = std::lower_bound(a->items(), a->end(), s, std::less<subject*>());
    if (at == a->end() || *at != s) return;
    std::memmove(at, at + 1, static_cast<std::size_t>(a->end() - (at + 1)) * sizeof(subject*));
    --a->size;
    if (a->size == 1) {
        // Back to the one word: an observer left with one subject holds no array.
        subjects_ = word_of(a->items()[0]);
        subject_array::free(a);
    }
}

// The observer list proper, for two watchers or more: a subject watched by
// hundreds of thousands of objects gains and loses watchers anywhere in its
// list at the cost of a search.
struct subject_impl::observer_list {
    address_ordered_list<observer> items;
};

subject_impl::~subject_impl() { delete list(); }

subject_impl::observer_list* subject_impl::list() const {
    return is_list(observers_) ? reinterpret_cast<observer_list*>(observers_ & ~list_bit) : nullptr;
}

std::vector<observer*> subject_impl::observers() const {
    if (observers_ == 0) return {};
    observer_list* l = list();
    if (l == nullptr) return {reinterpret_cast<observer*>(observers_)};
    return l->items.in_order();
}

bool subject_impl::attach(observer* o) {
    if (observers_ == 0) {
        observers_ = word_of(o);
    } else if (observer_list* l = list()) {
        if (l->items.contains(o)) return false;
        l->items.insert(o);
    } else {
        auto* only = reinterpret_cast<observer*>(observers_);
        if (only == o) return false;
        auto* made = new observer_list;
        made->items.insert(only);
        made->items.insert(o);
        observers_ = word_of(made) | list_bit;
    }
    if (observer_impl* tracking = o->as_observer_impl()) tracking->add_subject(this);
    return true;
}

void subject_impl::attach_in_order(const std::vector<observer*>& in_address_order) {
    if (observers_ != 0 || in_address_order.size() < 2) {
        // This list's own attach: an override may record the change.
        for (observer* o : in_address_order) (void)subject_impl::attach(o);
        return;
    }
    std::vector<observer*> distinct;
    distinct.reserve(in_address_order.size());
    for (observer* o : in_address_order) {
        if (!distinct.empty() && distinct.back() == o) continue;
        distinct.push_back(o);
        if (observer_impl* tracking = o->as_observer_impl()) tracking->add_subject(this);
    }
    if (distinct.size() == 1) {
        // One watcher named twice: the one word holds it.
        observers_ = word_of(distinct.front());
        return;
    }
    observers_ = word_of(new observer_list{address_ordered_list<observer>(distinct)}) | list_bit;
}

bool subject_impl::detach(observer* o) {
    if (observer_list* l = list()) {
        if (!l->items.erase_one(o)) return false;
        if (l->items.empty()) {
            delete l;
            observers_ = 0;
        }
    } else {
        if (observers_ == 0 || observers_ != word_of(o)) return false;
        observers_ = 0;
    }
    detaches.fetch_add(1, std::memory_order_relaxed);
    if (observer_impl* tracking = o->as_observer_impl()) tracking->remove_subject(this);
    return true;
}

bool subject_impl::is_attached(const observer* o) const {
    if (observer_list* l = list()) return l->items.contains(o);
    return observers_ != 0 && observers_ == word_of(o);
}

namespace {

// The place of an observer in a message's round: a model object's id, so
// that the same edits of the same model run their hooks in the same order
// in every build and every run (addresses differ between a sanitizer build
// and a plain one, and with whatever memory was freed before); an observer
// that is no model object comes after them all.
std::uint32_t turn_of(observer* o) {
    const object* watcher = o->as_object();
    return watcher != nullptr ? static_cast<const object_impl*>(watcher)->recorded_id()
                              : std::numeric_limits<std::uint32_t>::max();
}

struct turn {
    std::uint32_t id;
    observer* who;
};

// The messages going round their observers on this thread, innermost
// first: the observers each has still to call. A message sent by an
// observer while it hears another is delivered inside that delivery.
struct delivery {
    const subject* sender;
    const message* msg;
    const turn* next;  // the observers after the one being called
    const turn* end;
    const delivery* outer;
};
thread_local const delivery* deliveries = nullptr;

// Stands for one delivery while it lasts, also when an observer throws.
class delivery_scope {
public:
    delivery_scope(delivery& d) : outer_(deliveries) {
        d.outer = outer_;
        deliveries = &d;
    }
    ~delivery_scope() { deliveries = outer_; }
    delivery_scope(const delivery_scope&) = delete;
    delivery_scope& operator=(const delivery_scope&) = delete;

private:
    const delivery* outer_;
};

// A message going round a list of two observers or more, in id order.
// Out of line: nearly every message goes to an object nobody watches, and
// the room this walk takes on the stack then cost more than the rest.
[[gnu::noinline]] bool notify_in_turn(subject_impl& sender, const address_ordered_list<observer>& observers,
                                      const message& msg) {
    // Most lists are short: the snapshot stays on the stack. Objects made
    // one after another mostly lie at rising addresses, so the list mostly
    // comes in id order already and needs no sort.
    boost::container::small_vector<turn, 8> snapshot;
    bool in_id_order = true;
    observers.for_each([&snapshot, &in_id_order](observer* o) {
        const std::uint32_t id = turn_of(o);
        if (!snapshot.empty() && id < snapshot.back().id) in_id_order = false;
        snapshot.push_back({id, o});
    });
    // Stable: observers that are no model objects keep their address order.
    if (!in_id_order)
        std::stable_sort(snapshot.begin(), snapshot.end(), [](const turn& a, const turn& b) { return a.id < b.id; });
    const std::uint64_t detaches_before = detaches.load(std::memory_order_relaxed);
    delivery going{&sender, &msg, snapshot.data(), snapshot.data() + snapshot.size(), nullptr};
    const delivery_scope scope(going);
    for (const turn& t : snapshot) {
        ++going.next;
        // Passed over when an earlier observer of this message detached it.
        if (detaches.load(std::memory_order_relaxed) != detaches_before && !sender.subject_impl::is_attached(t.who))
            continue;
        if (!t.who->notify(sender, msg)) return false;
    }
    return true;
}

}  // namespace

bool subject_impl::notify(const message& msg) {
    if (observers_ == 0) return true;
    // The only observer: nothing can detach it before it hears the message.
    if (!is_list(observers_)) return reinterpret_cast<observer*>(observers_)->notify(*this, msg);
    return notify_in_turn(*this, list()->items, msg);
}

bool message_on_its_way(const subject& sender, const observer* o) {
    // A subject with one observer calls it at once: nothing is on its way
    // to another while that one is called.
    for (const delivery* d = deliveries; d != nullptr; d = d->outer)
        if (d->sender == &sender && std::any_of(d->next, d->end, [o](const turn& t) { return t.who == o; }))
            return true;
    return false;
}

std::vector<const message*> messages_on_their_way(const subject& sender, const observer* o) {
    std::vector<const message*> found;
    for (const delivery* d = deliveries; d != nullptr; d = d->outer)
        if (d->sender == &sender && std::any_of(d->next, d->end, [o](const turn& t) { return t.who == o; }))
            found.push_back(d->msg);
    return found;
}

}  // namespace opf
