// The bodies of the message records that hold no property values:
// transactions, objects, children and owners, the inherits-from lists,
// observers and the adding of user-defined properties. Fields follow one
// another in the binary form and are child elements (or attributes) of the
// "message" element in the XML form, in the same order.

#include "files/message_record.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "opf/meta_model.h"

namespace opf {

// --- transactions -----------------------------------------------------------------------

bool tran_begin_message_impl::write(message_write_context& c) const {
    write_int32_field(c, "level", level_);
    write_uint32_attribute(c, "id", transaction_id_);
    write_string_field(c, "name", name_);
    return true;
}

bool tran_begin_message_impl::read(message_read_context& c) {
    std::int32_t level = level_;
    if (!read_int32_field(c, "level", level) || !read_uint32_attribute(c, "id", transaction_id_) ||
        !read_string_field(c, "name", name_))
        return false;
    level_ = level;
    return true;
}

bool tran_end_message_impl::write(message_write_context& c) const {
    write_int32_field(c, "level", level_);
    write_uint32_field(c, "begin_id", transaction_id());
    write_int32_field(c, "processed_state", processed_state_);
    write_string_field(c, "processed_err_msg", processed_error_);
    return true;
}

bool tran_end_message_impl::read(message_read_context& c) {
    std::int32_t level = level_;
    std::uint32_t begin_id = 0;
    if (!read_int32_field(c, "level", level) || !read_uint32_field(c, "begin_id", begin_id)) return false;
    level_ = level;
    // Binary records have the processed fields from 7.14 on; an XML record
    // has them when it has their elements.
    if (c.element != nullptr || c.version.above(7, 13)) {
        std::int32_t state = processed_state_;
        if (!read_int32_field(c, "processed_state", state) ||
            !read_string_field(c, "processed_err_msg", processed_error_))
            return false;
        processed_state_ = state;
    }
    // The begin of the same transaction id read last pairs with this end.
    if (c.begins_read == nullptr) return true;
    const auto begin = c.begins_read->find(begin_id);
    if (begin != c.begins_read->end()) {
        begin_ = begin->second;
        begin_->set_end(this);
    }
    return true;
}

// --- objects ----------------------------------------------------------------------------

bool obj_create_message_impl::write(message_write_context& c) const {
    write_object_field(c, "owner_id", owner_);
    write_uint32_attribute(c, "otype", object_type_);
    return true;
}

bool obj_create_message_impl::read(message_read_context& c) {
    if (!read_object_field(c, "owner_id", owner_)) return false;
    // Binary records have the object type from 7.13 on; without it the type
    // is the object's own.
    if (c.element != nullptr || c.version.above(7, 12)) return read_uint32_attribute(c, "otype", object_type_);
    return true;
}

bool obj_pre_delete_message_impl::write(message_write_context& c) const {
    write_object_field(c, "owner_id", owner_);
    return true;
}

bool obj_pre_delete_message_impl::read(message_read_context& c) { return read_object_field(c, "owner_id", owner_); }

bool obj_delete_message_impl::write(message_write_context& c) const {
    write_object_field(c, "owner_id", owner_);
    return true;
}

bool obj_delete_message_impl::read(message_read_context& c) { return read_object_field(c, "owner_id", owner_); }

// --- not inheritable marks and vector moves ------------------------------------------------

bool element_position_vec_prop_message_impl::write(message_write_context& c) const {
    write_property_head(c);
    write_int32_field(c, "old_pos", old_position_);
    write_int32_field(c, "new_pos", new_position_);
    return true;
}

bool element_position_vec_prop_message_impl::read(message_read_context& c) {
    return read_property_head(c) && read_int32_field(c, "old_pos", old_position_) &&
           read_int32_field(c, "new_pos", new_position_);
}

bool property_set_not_inheritable_message_impl::write(message_write_context& c) const {
    write_uint32_field(c, "property_type", property_id_);
    write_bool_field(c, "not_inh", own_flag_);
    return true;
}

bool property_set_not_inheritable_message_impl::read(message_read_context& c) {
    bool mark = false;
    if (!read_uint32_field(c, "property_type", property_id_) || !read_bool_field(c, "not_inh", mark)) return false;
    own_flag_ = mark;
    return true;
}

// --- children and owner -----------------------------------------------------------------

bool child_add_message_impl::write(message_write_context& c) const {
    write_object_field(c, "child_id", child_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool child_add_message_impl::read(message_read_context& c) {
    return read_object_field(c, "child_id", child_) && read_int32_field(c, "pos", position_);
}

bool child_pre_remove_message_impl::write(message_write_context& c) const {
    write_object_field(c, "child_id", child_);
    return true;
}

bool child_pre_remove_message_impl::read(message_read_context& c) { return read_object_field(c, "child_id", child_); }

bool child_remove_message_impl::write(message_write_context& c) const {
    write_object_field(c, "child_id", child_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool child_remove_message_impl::read(message_read_context& c) {
    return read_object_field(c, "child_id", child_) && read_int32_field(c, "pos", position_);
}

bool child_order_message_impl::write(message_write_context& c) const {
    write_object_field(c, "child_id", child_);
    write_int32_field(c, "new_pos", new_position_);
    write_int32_field(c, "old_pos", old_position_);
    return true;
}

bool child_order_message_impl::read(message_read_context& c) {
    return read_object_field(c, "child_id", child_) && read_int32_field(c, "new_pos", new_position_) &&
           read_int32_field(c, "old_pos", old_position_);
}

bool owner_set_message_impl::write(message_write_context& c) const {
    write_object_field(c, "owner_id", new_owner_);
    write_object_field(c, "old_owner", old_owner_);
    return true;
}

bool owner_set_message_impl::read(message_read_context& c) {
    return read_object_field(c, "owner_id", new_owner_) && read_object_field(c, "old_owner", old_owner_);
}

// --- the inherits-from list ---------------------------------------------------------------

bool inherits_position_message_base::write(message_write_context& c) const {
    write_object_field(c, "inherits_from", parent_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool inherits_position_message_base::read(message_read_context& c) {
    return read_object_field(c, "inherits_from", parent_) && read_int32_field(c, "pos", position_);
}

bool inherits_cancel_message_impl::write(message_write_context& c) const {
    write_object_field(c, "inherits_from", parent_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool inherits_cancel_message_impl::read(message_read_context& c) {
    return read_object_field(c, "inherits_from", parent_) && read_int32_field(c, "pos", position_);
}

bool inherits_from_order_message_impl::write(message_write_context& c) const {
    write_object_field(c, "inherits_from", parent_);
    write_int32_field(c, "pos", new_position_);
    write_int32_field(c, "old_pos", old_position_);
    return true;
}

bool inherits_from_order_message_impl::read(message_read_context& c) {
    return read_object_field(c, "inherits_from", parent_) && read_int32_field(c, "pos", new_position_) &&
           read_int32_field(c, "old_pos", old_position_);
}

bool inherits_replace_message_impl::write(message_write_context& c) const {
    write_object_field(c, "inherits_from", new_parent_);
    write_object_field(c, "old_inherits_from", old_parent_);
    write_int32_field(c, "pos", position_);
    return true;
}

bool inherits_replace_message_impl::read(message_read_context& c) {
    return read_object_field(c, "inherits_from", new_parent_) &&
           read_object_field(c, "old_inherits_from", old_parent_) && read_int32_field(c, "pos", position_);
}

// --- observers ------------------------------------------------------------------------------

bool observer_message_base::write(message_write_context& c) const {
    write_uint32_field(c, "obsv_id", watcher_id_);
    return true;
}

bool observer_message_base::read(message_read_context& c) {
    if (!read_uint32_field(c, "obsv_id", watcher_id_)) return false;
    // The observer part of the observing object, as attaching uses it.
    opf::object* found = watcher_id_ == 0 ? nullptr : c.model->find_object(watcher_id_);
    watcher_ = found != nullptr ? static_cast<opf::observer*>(found) : nullptr;
    return true;
}

// --- adding a user-defined property ------------------------------------------------------------

bool udp_add_message_impl::write(message_write_context& c) const {
    write_uint32_field(c, "owner_meta_type", owner_ != nullptr ? owner_->id() : 0);
    write_uint32_field(c, "udp_type", property_id_);
    write_string_field(c, "udp_name", name_);
    write_uint32_field(c, "udp_class", datatype_);
    return true;
}

bool udp_add_message_impl::read(message_read_context& c) {
    std::uint32_t owner_id = 0;
    if (!read_uint32_field(c, "owner_meta_type", owner_id) || !read_uint32_field(c, "udp_type", property_id_) ||
        !read_string_field(c, "udp_name", name_) || !read_uint32_field(c, "udp_class", datatype_))
        return false;
    owner_ = c.model->meta_model().meta_object(owner_id);
    return true;
}

}  // namespace opf
