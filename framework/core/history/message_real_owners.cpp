// The holders of the property messages that name another object than their
// own. A property message is about the object holding the property almost
// always; it names another only while it is forwarded to the objects that
// inherit the property (pointed at each in turn), as a notice of an inherited
// value that went, or as a record read from a file that says so. A large
// edit records millions of property messages, so the holder is not a field
// of each: the few that differ are listed here while they do. The same goes
// for the holder of the value a property set replaced, which is none or the
// property's holder but for a value inherited from another object.
// Models on different threads may change at once: the list is guarded.

#include <mutex>
#include <unordered_map>

#include "history/message_impl.h"

namespace opf {

namespace {

struct other_holders {
    std::mutex guard;
    std::unordered_map<const message_impl*, opf::object*> by_message;
    std::unordered_map<const message_impl*, opf::object*> old_owners;
};

other_holders& holders() {
    // Never destroyed: a message may outlive static destruction (one kept
    // by a thread's stray arena).
    static auto* list = new other_holders;
    return *list;
}

}  // namespace

opf::object* message_impl::other_holder() const {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    const auto found = list.by_message.find(this);
    return found != list.by_message.end() ? found->second : object_;
}

void message_impl::set_other_holder(opf::object* holder) {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    if (holder == object_) {
        list.by_message.erase(this);
        names_other_holder_ = false;
    } else {
        list.by_message[this] = holder;
        names_other_holder_ = true;
    }
}

void message_impl::forget_other_holder() noexcept {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    list.by_message.erase(this);
    names_other_holder_ = false;
}

opf::object* message_impl::listed_old_owner() const {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    const auto found = list.old_owners.find(this);
    return found != list.old_owners.end() ? found->second : nullptr;
}

void message_impl::list_old_owner(opf::object* owner) {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    if (owner == nullptr) {
        list.old_owners.erase(this);
        names_old_owner_ = false;
    } else {
        list.old_owners[this] = owner;
        names_old_owner_ = true;
    }
}

void message_impl::forget_old_owner() noexcept {
    other_holders& list = holders();
    const std::lock_guard lock(list.guard);
    list.old_owners.erase(this);
    names_old_owner_ = false;
}

}  // namespace opf
