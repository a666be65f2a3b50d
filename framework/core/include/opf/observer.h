#pragma once
// Observers and subjects. Everything that follows changes of model data is an
// observer attached to a subject; each recorded change message is sent to the
// subject's observers synchronously, in the caller's stack.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace opf {

class message;
class object;
class observer_impl;
class subject;

class observer {
public:
    observer() = default;
    observer(const observer&) {}
    observer& operator=(const observer&) { return *this; }
    virtual ~observer() = default;

    // Called by the subject for each change; false refuses the change: the
    // subject stops notifying and reports false to whoever made the change.
    virtual bool notify(subject& sender, const message& msg) = 0;

    // This observer as one that keeps its list of subjects, null when it
    // keeps none: asked on every attach and detach, where a run-time cast
    // cost more than the rest of attaching.
    virtual observer_impl* as_observer_impl() { return nullptr; }
    // This observer as an object of a model, null when it is none: a
    // subject's file record lists the objects that watch it by their ids.
    virtual object* as_object() { return nullptr; }
    const object* as_object() const { return const_cast<observer*>(this)->as_object(); }
};

// An observer that keeps the list of subjects it observes, in step with the
// subjects' observer lists.
class observer_impl : public virtual observer {
public:
    observer_impl() = default;
    observer_impl(const observer_impl&) : observer() {}
    observer_impl& operator=(const observer_impl&) { return *this; }
    ~observer_impl() override;

    bool notify(subject& sender, const message& msg) override;
    virtual std::vector<subject*> subjects() const;
    observer_impl* as_observer_impl() final { return this; }

private:
    friend class subject_impl;
    void add_subject(subject* s);
    void remove_subject(subject* s);

    // Sorted by address, no duplicates, in one word: most objects of a model
    // observe one subject or two, and a vector cost three words and an
    // allocation even for one. The word is empty, the only subject itself,
    // or (marked in its lowest bit, which no subject's address has) an
    // array of two or more with its count and room (observer.cpp).
    std::uintptr_t subjects_ = 0;
};

class subject {
public:
    subject() = default;
    subject(const subject&) {}
    subject& operator=(const subject&) { return *this; }
    virtual ~subject() = default;

    // False when the observer is already attached.
    virtual bool attach(observer* o) = 0;
    // False when the observer was not attached.
    virtual bool detach(observer* o) = 0;
    virtual std::vector<observer*> observers() const = 0;
    virtual bool is_attached(const observer* o) const = 0;
    // Sends the message to every observer; false as soon as one refuses.
    virtual bool notify(const message& msg) = 0;
};

// Observers and subjects must detach from each other before either is
// destroyed; the destructors tell nobody.
class subject_impl : public virtual subject {
public:
    subject_impl() = default;
    subject_impl(const subject_impl&) : subject() {}
    subject_impl& operator=(const subject_impl&) { return *this; }
    ~subject_impl() override;

    bool attach(observer* o) override;
    // Attaches every observer of the list, which is in address order (a
    // subject read from a file gains its watchers all at once): a subject
    // watched by nobody yet takes the list as it stands.
    void attach_in_order(const std::vector<observer*>& in_address_order);
    bool detach(observer* o) override;
    // In address order.
    std::vector<observer*> observers() const override;
    bool is_attached(const observer* o) const override;
    // Walks a snapshot of the observer list in the order of the observers'
    // object ids (observers that are no model objects last, in address
    // order), so that the same edits run the same hooks in the same order in
    // every build and every run; an observer detached during the walk is
    // passed over, one attached is not called.
    bool notify(const message& msg) override;
    // Whether any observer is attached: a change nobody hears of need not
    // make the message it would send.
    bool observed() const { return observers_ != 0; }

private:
    struct observer_list;
    // The list form of the observers, null while there is none or one.
    observer_list* list() const;

    // No duplicates, in one word: none, the only observer itself, or (marked
    // in its lowest bit) the list made at the second, observer_list, in
    // address order: a short list is one vector, a long one sorted blocks in
    // a balanced tree (objects/address_ordered_list.h). A subject watched by
    // hundreds of thousands of objects (a display entry by every column's
    // figure) gains and loses watchers anywhere in its list, each at the cost
    // of a search, however long the list. Most objects are watched by none
    // or one.
    std::uintptr_t observers_ = 0;
};

// Whether a message that the subject is sending round its observers on this
// thread now has yet to reach the observer. Observers hear a message one
// after the other (see notify); one that keeps what it heard in a cache (an
// index of the subject's values, say) can tell from this that its cache is
// behind the subject while another observer, called earlier, asks it
// something.
bool message_on_its_way(const subject& sender, const observer* o);
// The messages of the subject that are on their way to the observer now,
// innermost first: what such a cache has yet to hear, so that it can tell
// whether the answer asked of it is behind.
std::vector<const message*> messages_on_their_way(const subject& sender, const observer* o);

}  // namespace opf
