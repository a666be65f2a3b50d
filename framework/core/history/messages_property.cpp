// Property messages: undo and redo with the objects' raw primitives, then the
// change (or its inverse) is sent to the object's observers and forwarded to
// the objects that inherit the property.

#include "history/messages.h"
#include "objects/object_impl.h"

namespace opf {
namespace {

property_ptr_shared copy_of(const abstract_property* value) {
    return value ? property_ptr_shared(value->clone()) : nullptr;
}

}  // namespace

void property_message_base::forward(message& msg) const {
    if (object_impl* o = impl()) o->notify_inheriting_objects(msg, property_id_);
}

// --- set ---------------------------------------------------------------------

// A large edit records a message per value set, so their size is most of
// the memory a model's history takes: the pointer to the class's table, the
// packed common part with the property, the interface's table pointer, the
// two values (the holder of the property is the object, and the old value's
// holder none or that holder, but for the few listed in
// message_real_owners.cpp).
static_assert(sizeof(property_set_message_impl) <= 48, "a value set's message grew past 48 bytes");

property_ptr_shared property_set_message_impl::new_value() const { return copy_of(new_value_); }
property_ptr_shared property_set_message_impl::old_value() const { return copy_of(old_value_); }

bool property_set_message_impl::redo() {
    object_impl* o = impl();
    o->do_set_property(property_id_, new_value_);
    o->add_back_references(new_value_);
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_set_message_impl::undo() {
    object_impl* o = impl();
    if (old_value_restored_by_undo()) {
        o->do_set_property(property_id_, old_value_);
        o->add_back_references(old_value_);
        property_set_message_impl inverse(o, new_value_, old_value_, property_id_, o, o);
        inverse.set_flag_a(false);
        send(inverse);
        forward(inverse);
    } else {
        // The old value was inherited or supplied by hooks: the object had no
        // value of its own before the change.
        o->do_take_property(property_id_);
        property_delete_message_impl inverse(o, new_value_, property_id_, o);
        inverse.set_flag_a(false);
        send(inverse);
        forward(inverse);
    }
    undone_ = true;
    return true;
}

void property_set_message_impl::release_values() {
    // The new value sits in the object unless undone; the old one sits there
    // only when undone and restored. Whatever is in no object is ours.
    if (undone_) {
        delete new_value_;
        if (!old_value_restored_by_undo()) delete old_value_;
    } else {
        delete old_value_;
    }
    old_value_ = new_value_ = nullptr;
}

// --- refresh set: the object does not store the value ---------------------------

property_refresh_set_message_impl::property_refresh_set_message_impl(opf::object* o, abstract_property* old_value,
                                                                     abstract_property* new_value,
                                                                     std::uint32_t property_id)
    : property_message_base(message_kind::property_set, o, property_id, o),
      old_value_(old_value),
      new_value_(new_value) {}

property_ptr_shared property_refresh_set_message_impl::new_value() const { return copy_of(new_value_); }
property_ptr_shared property_refresh_set_message_impl::old_value() const { return copy_of(old_value_); }

bool property_refresh_set_message_impl::redo() {
    flag_a_ = false;
    send();
    forward(*this);
    return true;
}

bool property_refresh_set_message_impl::undo() {
    if (old_value_) {
        property_refresh_set_message_impl inverse(object_, new_value_, old_value_, property_id_);
        inverse.set_flag_a(false);
        send(inverse);
        forward(inverse);
    } else {
        property_refresh_delete_message_impl inverse(object_, new_value_, property_id_);
        inverse.set_flag_a(false);
        send(inverse);
        forward(inverse);
    }
    return true;
}

void property_refresh_set_message_impl::release_values() {
    delete old_value_;
    delete new_value_;
    old_value_ = new_value_ = nullptr;
}

// --- delete ------------------------------------------------------------------

property_delete_message_impl::property_delete_message_impl(opf::object* o, abstract_property* old_value,
                                                           std::uint32_t property_id, opf::object* real_owner)
    : property_message_base(message_kind::property_delete, o, property_id, real_owner), old_value_(old_value) {}

property_ptr_shared property_delete_message_impl::old_value() const { return copy_of(old_value_); }

bool property_delete_message_impl::redo() {
    impl()->do_take_property(property_id_);
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_delete_message_impl::undo() {
    object_impl* o = impl();
    o->do_set_property(property_id_, old_value_);
    o->add_back_references(old_value_);
    property_set_message_impl inverse(o, nullptr, old_value_, property_id_, o, o);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    undone_ = true;
    return true;
}

void property_delete_message_impl::release_values() {
    if (!undone_) delete old_value_;
    old_value_ = nullptr;
}

property_refresh_delete_message_impl::property_refresh_delete_message_impl(opf::object* o, abstract_property* old_value,
                                                                           std::uint32_t property_id)
    : property_message_base(message_kind::property_delete, o, property_id, o), old_value_(old_value) {}

property_ptr_shared property_refresh_delete_message_impl::old_value() const { return copy_of(old_value_); }

bool property_refresh_delete_message_impl::redo() {
    flag_a_ = false;
    send();
    forward(*this);
    return true;
}

bool property_refresh_delete_message_impl::undo() {
    property_refresh_set_message_impl inverse(object_, nullptr, old_value_, property_id_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    return true;
}

void property_refresh_delete_message_impl::release_values() {
    delete old_value_;
    old_value_ = nullptr;
}

// --- vector elements -------------------------------------------------------------

property_set_vec_prop_message_impl::property_set_vec_prop_message_impl(opf::object* o, abstract_property* old_element,
                                                                       abstract_property* new_element,
                                                                       std::uint32_t property_id, std::int32_t position)
    : property_message_base(message_kind::property_set_vec_prop, o, property_id, o),
      old_element_(old_element),
      new_element_(new_element),
      position_(position) {}

property_ptr_shared property_set_vec_prop_message_impl::new_element() const { return copy_of(new_element_); }
property_ptr_shared property_set_vec_prop_message_impl::old_element() const { return copy_of(old_element_); }

bool property_set_vec_prop_message_impl::redo() {
    impl()->do_set_vecprop_element(property_id_, new_element_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_set_vec_prop_message_impl::undo() {
    object_impl* o = impl();
    o->do_set_vecprop_element(property_id_, old_element_, static_cast<std::uint32_t>(position_));
    property_set_vec_prop_message_impl inverse(o, new_element_, old_element_, property_id_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    undone_ = true;
    return true;
}

void property_set_vec_prop_message_impl::release_values() {
    delete (undone_ ? new_element_ : old_element_);
    old_element_ = new_element_ = nullptr;
}

property_insert_vec_prop_message_impl::property_insert_vec_prop_message_impl(opf::object* o, abstract_property* element,
                                                                             std::uint32_t property_id,
                                                                             std::int32_t position)
    : property_message_base(message_kind::property_insert_vec_prop, o, property_id, o),
      element_(element),
      position_(position) {}

property_ptr_shared property_insert_vec_prop_message_impl::element() const { return copy_of(element_); }

bool property_insert_vec_prop_message_impl::redo() {
    impl()->do_insert_vecprop_element(property_id_, element_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_insert_vec_prop_message_impl::undo() {
    object_impl* o = impl();
    o->do_delete_vecprop_element(property_id_, static_cast<std::uint32_t>(position_));
    property_delete_vec_prop_message_impl inverse(o, element_, property_id_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    undone_ = true;
    return true;
}

void property_insert_vec_prop_message_impl::release_values() {
    if (undone_) delete element_;
    element_ = nullptr;
}

property_delete_vec_prop_message_impl::property_delete_vec_prop_message_impl(opf::object* o, abstract_property* element,
                                                                             std::uint32_t property_id,
                                                                             std::int32_t position)
    : property_message_base(message_kind::property_delete_vec_prop, o, property_id, o),
      element_(element),
      position_(position) {}

property_ptr_shared property_delete_vec_prop_message_impl::element() const { return copy_of(element_); }

bool property_delete_vec_prop_message_impl::redo() {
    impl()->do_delete_vecprop_element(property_id_, static_cast<std::uint32_t>(position_));
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_delete_vec_prop_message_impl::undo() {
    object_impl* o = impl();
    o->do_insert_vecprop_element(property_id_, element_, static_cast<std::uint32_t>(position_));
    property_insert_vec_prop_message_impl inverse(o, element_, property_id_, position_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    undone_ = true;
    return true;
}

void property_delete_vec_prop_message_impl::release_values() {
    if (!undone_) delete element_;
    element_ = nullptr;
}

element_position_vec_prop_message_impl::element_position_vec_prop_message_impl(opf::object* o,
                                                                               std::uint32_t property_id,
                                                                               std::int32_t old_position,
                                                                               std::int32_t new_position)
    : property_message_base(message_kind::element_position_vec_prop, o, property_id, o),
      old_position_(old_position),
      new_position_(new_position) {}

bool element_position_vec_prop_message_impl::redo() {
    impl()->do_move_vecprop_element(property_id_, static_cast<std::uint32_t>(old_position_),
                                    static_cast<std::uint32_t>(new_position_));
    flag_a_ = false;
    send();
    forward(*this);
    return true;
}

bool element_position_vec_prop_message_impl::undo() {
    object_impl* o = impl();
    o->do_move_vecprop_element(property_id_, static_cast<std::uint32_t>(new_position_),
                               static_cast<std::uint32_t>(old_position_));
    element_position_vec_prop_message_impl inverse(o, property_id_, new_position_, old_position_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    return true;
}

property_set_not_inheritable_message_impl::property_set_not_inheritable_message_impl(opf::object* o,
                                                                                     std::uint32_t property_id,
                                                                                     bool mark)
    : property_message_base(message_kind::property_set_not_inheritable, o, property_id, o) {
    own_flag_ = mark;
}

// A large edit records a mark for most properties of every new column: the
// mark itself lives in the common part's spare bit.
static_assert(sizeof(property_set_not_inheritable_message_impl) <= 32, "a mark's message grew past 32 bytes");

bool property_set_not_inheritable_message_impl::redo() {
    impl()->do_set_not_inheritable(property_id_, own_flag_);
    flag_a_ = false;
    send();
    forward(*this);
    undone_ = false;
    return true;
}

bool property_set_not_inheritable_message_impl::undo() {
    object_impl* o = impl();
    o->do_set_not_inheritable(property_id_, !own_flag_);
    property_set_not_inheritable_message_impl inverse(o, property_id_, !own_flag_);
    inverse.set_flag_a(false);
    send(inverse);
    forward(inverse);
    undone_ = true;
    return true;
}

}  // namespace opf
