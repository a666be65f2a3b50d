// Messages about the structure of a model: children, owners, the
// inherits-from lists and observers.

#include <utility>

#include "history/messages.h"
#include "model/framework_objects.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace opf {
// --- children (the message's object is the owner) --------------------------------

child_add_message_impl::child_add_message_impl(opf::object* owner, opf::object* child, std::int32_t position)
    : message_impl(message_kind::child_add, owner), position_(position), child_(child) {}

bool child_add_message_impl::redo() {
    if (brings_library() && undone_) {
        framework_objects::reopen_library(framework::instance(), *dynamic_cast<opf::model*>(child_));
        static_cast<object_impl*>(child_)->set_state(state_normal);
        undone_ = false;
    }
    impl()->do_add_child(child_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    return true;
}

bool child_add_message_impl::undo() {
    const bool was_placed = impl()->do_remove_child(child_) >= 0;
    child_remove_message_impl inverse(object_, child_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    // A Library moved to another owner since stays open where it is.
    if (brings_library() && was_placed) {
        // Gone as an object created in the owner's tree is gone: nobody can
        // delete it or find it among the open models until a redo.
        framework_objects::set_library_aside(framework::instance(), *dynamic_cast<opf::model*>(child_));
        static_cast<object_impl*>(child_)->set_state(state_deleted);
        undone_ = true;
    }
    return true;
}

opf::object* child_add_message_impl::take_undone_library() {
    if (!brings_library() || !undone_) return nullptr;
    own_flag_ = false;
    return std::exchange(child_, nullptr);
}

void child_add_message_impl::release_values() { delete take_undone_library(); }

child_pre_remove_message_impl::child_pre_remove_message_impl(opf::object* owner, opf::object* child)
    : message_impl(message_kind::child_pre_remove, owner), child_(child) {}

bool child_pre_remove_message_impl::redo() {
    flag_a_ = false;
    send();
    return true;
}

child_remove_message_impl::child_remove_message_impl(opf::object* owner, opf::object* child, std::int32_t position)
    : message_impl(message_kind::child_remove, owner), child_(child), position_(position) {}

bool child_remove_message_impl::redo() {
    impl()->do_remove_child(child_);
    flag_a_ = false;
    send();
    return true;
}

bool child_remove_message_impl::undo() {
    impl()->do_add_child(child_, static_cast<std::uint32_t>(position_));
    child_add_message_impl inverse(object_, child_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    return true;
}

child_order_message_impl::child_order_message_impl(opf::object* owner, opf::object* child, std::int32_t new_position,
                                                   std::int32_t old_position)
    : message_impl(message_kind::child_order, owner),
      child_(child),
      new_position_(new_position),
      old_position_(old_position) {}

bool child_order_message_impl::redo() {
    impl()->do_set_child_order(child_, static_cast<std::uint32_t>(new_position_));
    flag_a_ = false;
    send();
    return true;
}

bool child_order_message_impl::undo() {
    impl()->do_set_child_order(child_, static_cast<std::uint32_t>(old_position_));
    child_order_message_impl inverse(object_, child_, old_position_, new_position_);
    inverse.set_flag_a(false);
    send(inverse);
    return true;
}

owner_set_message_impl::owner_set_message_impl(opf::object* o, opf::object* new_owner, opf::object* old_owner)
    : message_impl(message_kind::owner_set, o), new_owner_(new_owner), old_owner_(old_owner) {}

bool owner_set_message_impl::redo() {
    // The child-add redo recorded before this message restored the owner.
    flag_a_ = false;
    send();
    return true;
}

bool owner_set_message_impl::undo() {
    impl()->set_owner_pointer(old_owner_);
    owner_set_message_impl inverse(object_, old_owner_, new_owner_);
    inverse.set_flag_a(false);
    send(inverse);
    return true;
}

opf::object* child_named_by(const message_impl& m) {
    namespace kind = message_kind;
    switch (m.kind()) {
    case kind::child_add: return static_cast<const child_add_message_impl&>(m).child();
    case kind::child_pre_remove: return static_cast<const child_pre_remove_message_impl&>(m).child();
    case kind::child_remove: return static_cast<const child_remove_message_impl&>(m).child();
    default: return static_cast<const child_order_message_impl&>(m).child();
    }
}

// --- the inherits-from list ---------------------------------------------------------
// Each change compares the inherited values before and after, so that the
// observers of the object hear of the values it starts or stops inheriting.

inherits_position_message_base::inherits_position_message_base(std::uint32_t kind, opf::object* o, opf::object* parent,
                                                               std::int32_t position)
    : message_impl(kind, o), position_(position), parent_(parent) {}

bool inherits_position_message_base::redo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_insert_inherits_from(parent_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

bool inherits_position_message_base::undo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_remove_inherits_from_at(static_cast<std::uint32_t>(position_));
    inherits_cancel_message_impl inverse(o, parent_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    o->notify_inherited_property_changes(before, true, false);
    return true;
}

inherits_cancel_message_impl::inherits_cancel_message_impl(opf::object* o, opf::object* parent, std::int32_t position)
    : message_impl(message_kind::inherits_cancel, o), parent_(parent), position_(position) {}

bool inherits_cancel_message_impl::redo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_remove_inherits_from_at(static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    o->notify_inherited_property_changes(before, true, false);
    return true;
}

bool inherits_cancel_message_impl::undo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_insert_inherits_from(parent_, static_cast<std::uint32_t>(position_));
    inherits_add_message_impl inverse(o, parent_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

inherits_from_order_message_impl::inherits_from_order_message_impl(opf::object* o, opf::object* parent,
                                                                   std::int32_t new_position, std::int32_t old_position)
    : message_impl(message_kind::inherits_from_order, o),
      parent_(parent),
      new_position_(new_position),
      old_position_(old_position) {}

bool inherits_from_order_message_impl::redo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_set_inherits_from_order(parent_, static_cast<std::uint32_t>(new_position_));
    flag_a_ = false;
    send();
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

bool inherits_from_order_message_impl::undo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_set_inherits_from_order(parent_, static_cast<std::uint32_t>(old_position_));
    inherits_from_order_message_impl inverse(o, parent_, old_position_, new_position_);
    inverse.set_flag_a(false);
    send(inverse);
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

inherits_replace_message_impl::inherits_replace_message_impl(opf::object* o, opf::object* new_parent,
                                                             opf::object* old_parent, std::int32_t position)
    : message_impl(message_kind::inherits_replace, o),
      new_parent_(new_parent),
      old_parent_(old_parent),
      position_(position) {}

bool inherits_replace_message_impl::redo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_replace_inherits_from(new_parent_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

bool inherits_replace_message_impl::undo() {
    object_impl* o = impl();
    const inherited_snapshot before = o->inherited_properties();
    o->do_replace_inherits_from(old_parent_, static_cast<std::uint32_t>(position_));
    inherits_replace_message_impl inverse(o, old_parent_, new_parent_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    o->notify_inherited_property_changes(before, false, false);
    return true;
}

opf::object* entry_named_by(const message_impl& m) {
    namespace kind = message_kind;
    switch (m.kind()) {
    case kind::inherits_add: return static_cast<const inherits_add_message_impl&>(m).inherits_from();
    case kind::inherits_insert: return static_cast<const inherits_insert_message_impl&>(m).inherits_from();
    case kind::inherits_cancel: return static_cast<const inherits_cancel_message_impl&>(m).inherits_from();
    case kind::inherits_from_order: return static_cast<const inherits_from_order_message_impl&>(m).inherits_from();
    default: return static_cast<const inherits_replace_message_impl&>(m).inherits_from();
    }
}

// --- observers: recorded so that undo restores them, never sent -----------------------

observer_message_base::observer_message_base(std::uint32_t kind, opf::object* o, opf::observer* watcher,
                                             std::uint32_t watcher_id)
    : message_impl(kind, o), watcher_id_(watcher_id), watcher_(watcher) {}

void observer_message_base::attach(bool on) const {
    object_impl* o = impl();
    if (!o || !watcher_) return;
    // The subject's own list, not add_observer: a replay records nothing.
    if (on) {
        o->subject_impl::attach(watcher_);
    } else {
        o->subject_impl::detach(watcher_);
    }
}

bool observer_message_base::redo() {
    attach(kind_ == message_kind::observer_add);
    return true;
}

bool observer_message_base::undo() {
    attach(kind_ != message_kind::observer_add);
    return true;
}

}  // namespace opf
