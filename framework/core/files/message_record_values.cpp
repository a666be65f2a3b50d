// The bodies of the message records that hold property values, and the
// sharing of those values between records.
//
// A message owns exactly the values that are in no object (messages.h). In
// a record, a value the message owns is written whole; any other value is
// written as where to find it: in a later message of the record that owns
// it, or in its object ("the current value"). The value slots number the
// values of one message in record order: for a set, 0 is the new value and
// 1 the old one.

#include "files/message_record.h"
#include "files/object_record.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/meta_model.h"

namespace opf {
namespace {

// Reads a value field and stores it in `target` once it passed the checks
// of what the message owns.
bool read_slot(message_read_context& c, message_impl& reader, std::string_view holder, std::uint32_t property_id,
               object* value_owner, std::int32_t slot, const current_value_source& source, bool owned,
               abstract_property*& target) {
    value_field field;
    if (!read_value_field(c, holder, property_id, value_owner, reader, slot, source, field)) return false;
    if (!settle_value_field(c, reader, field, owned)) return false;
    target = field.value;
    return true;
}

// The position of the very element (not an equal one) in the object's own
// vector value; -1 when it is not there.
std::int32_t position_of_element(const object* holder, std::uint32_t property_id, const abstract_property* element) {
    const auto* holder_impl = dynamic_cast<const object_impl*>(holder);
    const auto* vector =
        holder_impl != nullptr
            ? dynamic_cast<const vector_property*>(object_record_io::local_value(*holder_impl, property_id))
            : nullptr;
    if (vector == nullptr) return -1;
    const auto& elements = vector->elements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i] == element) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace

void property_message_base::write_property_head(message_write_context& c) const {
    write_uint32_field(c, "property_type", property_id_);
    write_object_field(c, "real_owner_id", real_owner());
}

bool property_message_base::read_property_head(message_read_context& c) {
    opf::object* holder = nullptr;
    if (!read_uint32_field(c, "property_type", property_id_) || !read_object_field(c, "real_owner_id", holder))
        return false;
    set_holder(holder);
    return true;
}

// --- property set -----------------------------------------------------------------------------

bool property_set_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_value_field(c, {}, false, new_value_, c.write_in_full || undone_, property_id_);
    write_object_field(c, "old_owner", old_owner());
    write_value_field(c, "old_prop", false, old_value_, !undone_, property_id_);
    write_bool_field(c, "refresh", false);
    return true;
}

bool property_set_message_impl::read(message_read_context& c) {
    bool refresh = false;
    if (!read_property_head(c)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    opf::object* old_owner = nullptr;
    if (!read_slot(c, *this, {}, property_id_, object_, 0, {holder, property_id_, -1}, undone_, new_value_) ||
        !read_object_field(c, "old_owner", old_owner))
        return false;
    set_old_owner(old_owner);
    opf::object* old_holder = old_owner != nullptr ? old_owner : object_;
    return read_slot(c, *this, "old_prop", property_id_, object_, 1, {old_holder, property_id_, -1}, !undone_,
                     old_value_) &&
           read_bool_field(c, "refresh", refresh);
}

void property_set_message_impl::register_shared_values(shared_value_index& index, std::int32_t message_index) const {
    index.add(undone_ ? new_value_ : old_value_, message_index, 0);
}

abstract_property* property_set_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return value_or_element(undone_ ? new_value_ : old_value_, element_index);
}

void property_set_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    (slot == 0 ? new_value_ : old_value_) = value;
}

abstract_property* property_set_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? new_value_ : slot == 1 ? old_value_ : nullptr;
}

// --- refresh set: both values are the message's own copies -----------------------------------

bool property_refresh_set_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_value_field(c, {}, false, new_value_, true, property_id_);
    write_object_field(c, "old_owner", object_);
    write_value_field(c, "old_prop", false, old_value_, true, property_id_);
    write_bool_field(c, "refresh", true);
    return true;
}

bool property_refresh_set_message_impl::read(message_read_context& c) {
    opf::object* old_owner = nullptr;
    bool refresh = true;
    if (!read_property_head(c)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    return read_slot(c, *this, {}, property_id_, object_, 0, {holder, property_id_, -1}, true, new_value_) &&
           read_object_field(c, "old_owner", old_owner) &&
           read_slot(c, *this, "old_prop", property_id_, object_, 1, {object_, property_id_, -1}, true, old_value_) &&
           read_bool_field(c, "refresh", refresh);
}

void property_refresh_set_message_impl::register_shared_values(shared_value_index& index,
                                                               std::int32_t message_index) const {
    index.add(new_value_, message_index, 0);
    index.add(old_value_, message_index, 1);
}

abstract_property* property_refresh_set_message_impl::shared_value(std::int32_t slot,
                                                                   std::int32_t element_index) const {
    return value_or_element(slot == 0 ? new_value_ : old_value_, element_index);
}

void property_refresh_set_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    (slot == 0 ? new_value_ : old_value_) = value;
}

abstract_property* property_refresh_set_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? new_value_ : slot == 1 ? old_value_ : nullptr;
}

// --- property delete and refresh delete -----------------------------------------------------------

bool property_delete_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_value_field(c, {}, false, old_value_, !undone_, property_id_);
    write_bool_field(c, "refresh", false);
    return true;
}

bool property_delete_message_impl::read(message_read_context& c) {
    bool refresh = false;
    if (!read_property_head(c)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    return read_slot(c, *this, {}, property_id_, object_, 0, {holder, property_id_, -1}, !undone_, old_value_) &&
           read_bool_field(c, "refresh", refresh);
}

void property_delete_message_impl::register_shared_values(shared_value_index& index, std::int32_t message_index) const {
    if (!undone_) index.add(old_value_, message_index, 0);
}

abstract_property* property_delete_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return undone_ ? nullptr : value_or_element(old_value_, element_index);
}

void property_delete_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    if (slot == 0) old_value_ = value;
}

abstract_property* property_delete_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? old_value_ : nullptr;
}

bool property_refresh_delete_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_value_field(c, {}, false, old_value_, true, property_id_);
    write_bool_field(c, "refresh", true);
    return true;
}

bool property_refresh_delete_message_impl::read(message_read_context& c) {
    bool refresh = true;
    if (!read_property_head(c)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    return read_slot(c, *this, {}, property_id_, object_, 0, {holder, property_id_, -1}, true, old_value_) &&
           read_bool_field(c, "refresh", refresh);
}

void property_refresh_delete_message_impl::register_shared_values(shared_value_index& index,
                                                                  std::int32_t message_index) const {
    index.add(old_value_, message_index, 0);
}

abstract_property* property_refresh_delete_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return value_or_element(old_value_, element_index);
}

void property_refresh_delete_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    if (slot == 0) old_value_ = value;
}

abstract_property* property_refresh_delete_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? old_value_ : nullptr;
}

// --- vector elements ---------------------------------------------------------------------------

bool property_set_vec_prop_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_int32_field(c, "pos", position_);
    write_value_field(c, {}, false, new_element_, c.write_in_full || undone_, property_id_);
    write_value_field(c, "old_prop", true, old_element_, !undone_, property_id_);
    return true;
}

bool property_set_vec_prop_message_impl::read(message_read_context& c) {
    if (!read_property_head(c) || !read_int32_field(c, "pos", position_)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    // The new element is where the message put it, unless later changes of
    // the vector moved it: the message's own object holds that vector.
    return read_slot(c, *this, {}, property_id_, object_, 0, {object_, property_id_, position_, true}, undone_,
                     new_element_) &&
           read_slot(c, *this, "old_prop", property_id_, object_, 1, {holder, property_id_, -1}, !undone_,
                     old_element_);
}

void property_set_vec_prop_message_impl::register_shared_values(shared_value_index& index,
                                                                std::int32_t message_index) const {
    index.add(undone_ ? new_element_ : old_element_, message_index, 0);
}

abstract_property* property_set_vec_prop_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return value_or_element(undone_ ? new_element_ : old_element_, element_index);
}

void property_set_vec_prop_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    (slot == 0 ? new_element_ : old_element_) = value;
}

abstract_property* property_set_vec_prop_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? new_element_ : slot == 1 ? old_element_ : nullptr;
}

bool property_insert_vec_prop_message_impl::write(message_write_context& c) const {
    const bool whole = c.write_in_full || undone_;
    // Where the element is now, so that the reader finds this very element
    // again even when an equal one comes first in the vector.
    std::int32_t current_position = -1;
    if (!whole && real_owner() != nullptr && (c.index == nullptr || c.index->find(element_) == nullptr))
        current_position = position_of_element(real_owner(), property_id_, element_);
    write_property_head(c);
    write_int32_field(c, "pos", position_);
    write_int32_field(c, "cur_pos", current_position);
    write_value_field(c, {}, false, element_, whole, property_id_);
    return true;
}

bool property_insert_vec_prop_message_impl::read(message_read_context& c) {
    std::int32_t current_position = -1;
    if (!read_property_head(c) || !read_int32_field(c, "pos", position_) ||
        !read_int32_field(c, "cur_pos", current_position))
        return false;
    const std::int32_t at = current_position != -1 ? current_position : position_;
    return read_slot(c, *this, {}, property_id_, object_, 0, {object_, property_id_, at}, undone_, element_);
}

void property_insert_vec_prop_message_impl::register_shared_values(shared_value_index& index,
                                                                   std::int32_t message_index) const {
    if (undone_) index.add(element_, message_index, 0);
}

abstract_property* property_insert_vec_prop_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return undone_ ? value_or_element(element_, element_index) : nullptr;
}

void property_insert_vec_prop_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    if (slot == 0) element_ = value;
}

abstract_property* property_insert_vec_prop_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? element_ : nullptr;
}

bool property_delete_vec_prop_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_value_field(c, {}, false, element_, !undone_, property_id_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool property_delete_vec_prop_message_impl::read(message_read_context& c) {
    if (!read_property_head(c)) return false;
    opf::object* holder = real_owner() != nullptr ? real_owner() : object_;
    return read_slot(c, *this, {}, property_id_, object_, 0, {holder, property_id_, -1}, !undone_, element_) &&
           read_int32_field(c, "pos", position_);
}

void property_delete_vec_prop_message_impl::register_shared_values(shared_value_index& index,
                                                                   std::int32_t message_index) const {
    if (!undone_) index.add(element_, message_index, 0);
}

abstract_property* property_delete_vec_prop_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return undone_ ? nullptr : value_or_element(element_, element_index);
}

void property_delete_vec_prop_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    if (slot == 0) element_ = value;
}

abstract_property* property_delete_vec_prop_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? element_ : nullptr;
}

// --- removing a user-defined property and changing its attributes -----------------------------

bool udp_remove_message_impl::write(message_write_context& c) const {
    write_uint32_field(c, "owner_meta_type", owner_ != nullptr ? owner_->id() : 0);
    write_uint32_field(c, "udp_type", property_id_);
    write_string_field(c, "udp_name", name_);
    write_uint32_field(c, "udp_class", datatype_);
    write_value_field(c, {}, false, default_value_, true, property_id_);
    return true;
}

bool udp_remove_message_impl::read(message_read_context& c) {
    std::uint32_t owner_id = 0;
    if (!read_uint32_field(c, "owner_meta_type", owner_id) || !read_uint32_field(c, "udp_type", property_id_) ||
        !read_string_field(c, "udp_name", name_) || !read_uint32_field(c, "udp_class", datatype_))
        return false;
    owner_ = c.model->meta_model().meta_object(owner_id);
    return read_slot(c, *this, {}, property_id_, object_, 0, {object_, property_id_, -1}, true, default_value_);
}

void udp_remove_message_impl::register_shared_values(shared_value_index& index, std::int32_t message_index) const {
    index.add(default_value_, message_index, 0);
}

abstract_property* udp_remove_message_impl::shared_value(std::int32_t, std::int32_t element_index) const {
    return value_or_element(default_value_, element_index);
}

void udp_remove_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    if (slot == 0) default_value_ = value;
}

abstract_property* udp_remove_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? default_value_ : nullptr;
}

// Attribute values are read and written under the attribute's id, as the
// meta property record does with its attributes.
bool udp_set_attribute_value_message_impl::write(message_write_context& c) const {
    write_uint32_field(c, "owner_meta_type", owner_ != nullptr ? owner_->id() : 0);
    write_uint32_field(c, "udp_type", property_id_);
    write_uint32_field(c, "udp_att", attribute_id_);
    write_value_field(c, {}, false, new_value_, true, attribute_id_);
    write_value_field(c, "old_att", true, old_value_, true, attribute_id_);
    return true;
}

bool udp_set_attribute_value_message_impl::read(message_read_context& c) {
    std::uint32_t owner_id = 0;
    if (!read_uint32_field(c, "owner_meta_type", owner_id) || !read_uint32_field(c, "udp_type", property_id_) ||
        !read_uint32_field(c, "udp_att", attribute_id_))
        return false;
    owner_ = c.model->meta_model().meta_object(owner_id);
    return read_slot(c, *this, {}, attribute_id_, object_, 0, {object_, attribute_id_, -1}, true, new_value_) &&
           read_slot(c, *this, "old_att", attribute_id_, object_, 1, {object_, attribute_id_, -1}, true, old_value_);
}

void udp_set_attribute_value_message_impl::register_shared_values(shared_value_index& index,
                                                                  std::int32_t message_index) const {
    index.add(new_value_, message_index, 0);
    index.add(old_value_, message_index, 1);
}

abstract_property* udp_set_attribute_value_message_impl::shared_value(std::int32_t slot,
                                                                      std::int32_t element_index) const {
    return value_or_element(slot == 0 ? new_value_ : old_value_, element_index);
}

void udp_set_attribute_value_message_impl::set_shared_value(std::int32_t slot, abstract_property* value) {
    (slot == 0 ? new_value_ : old_value_) = value;
}

abstract_property* udp_set_attribute_value_message_impl::slot_value(std::int32_t slot) const {
    return slot == 0 ? new_value_ : slot == 1 ? old_value_ : nullptr;
}

}  // namespace opf
