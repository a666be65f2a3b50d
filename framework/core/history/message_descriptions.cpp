// One line of English text for every change message, naming the change, the
// objects concerned by type and dotted path and, for a plain property set,
// the values.

#include <string>

#include "history/messages.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace opf {
namespace {

std::string type_of(const opf::object* o) { return o ? object_type_as_string(o) : std::string(); }
std::string path_of(const opf::object* o) { return o ? object_full_path_name(o, nullptr, false) : std::string(); }
std::string type_and_path(const opf::object* o, const char* separator) { return type_of(o) + separator + path_of(o); }

bool is_deleted(const opf::object* o) { return o && o->state() == state_deleted; }

// Child messages name deleted objects explicitly: their paths no longer lead
// anywhere.
std::string child_text(const opf::object* o) {
    if (is_deleted(o)) return type_of(o) + " (deleted) " + object_name(o) + " (deleted)";
    return type_and_path(o, " ");
}

std::string value_text(const property_ptr_shared& value) { return value ? value->as_string() : "NULL"; }

// The name of the property on the application's meta type; user-defined
// properties have none there.
std::string property_name_of(const opf::object* o, std::uint32_t property_id) {
    if (!o) return {};
    const meta_object* meta = framework::instance().meta_model().meta_object(o->type());
    const meta_property* property = meta ? meta->property(property_id) : nullptr;
    return property ? property->name() : std::string();
}

std::string property_text(const property_change_message& m, const opf::object* o) {
    return property_name_of(o, m.property_id()) + " of " + type_and_path(o, " ");
}

}  // namespace

std::string message_impl::describe() const {
    const opf::object* o = object_;
    switch (kind_) {
    case message_kind::model_close: return "***********  Model Close **********";
    case message_kind::tran_begin:
        return " Begin Transaction - " + dynamic_cast<const tran_begin_message&>(*this).name();
    case message_kind::tran_end: {
        const message* begin = dynamic_cast<const tran_end_message&>(*this).begin_message();
        const auto* paired = dynamic_cast<const tran_begin_message*>(begin);
        return " End Transaction - " + (paired ? paired->name() : std::string());
    }
    case message_kind::tran_rollback: {
        const auto& m = dynamic_cast<const tran_rollback_message&>(*this);
        return "*******   Rollback Transaction - Level " + std::to_string(m.level()) + ", " +
               std::to_string(m.transaction_id());
    }
    case message_kind::obj_create: return "Created " + type_and_path(o, ":");
    case message_kind::obj_pre_delete: return "Pre Delete " + type_and_path(o, " ");
    case message_kind::obj_delete: {
        const opf::object* owner = dynamic_cast<const obj_delete_message&>(*this).owner();
        const std::string owner_text = is_deleted(owner) ? std::string(" deleted") : " " + path_of(owner);
        return "Deleted " + type_and_path(o, " ") + " owner " + (is_deleted(owner) ? "" : type_of(owner)) + owner_text;
    }
    case message_kind::property_set: {
        const auto& m = dynamic_cast<const property_set_message&>(*this);
        if (dynamic_cast<const property_refresh_set_message_impl*>(this))
            return "Refresh Set Property - " + property_name_of(o, m.property_id()) + " of " + type_and_path(o, " ");
        return "Changed " + type_and_path(o, " ") + " " + property_name_of(o, m.property_id()) + " from " +
               value_text(m.old_value()) + " to " + value_text(m.new_value());
    }
    case message_kind::property_set_vec_prop:
        return "Set " + property_text(dynamic_cast<const property_change_message&>(*this), o);
    case message_kind::property_insert_vec_prop:
        return "Inserted " + property_text(dynamic_cast<const property_change_message&>(*this), o);
    case message_kind::property_delete: {
        const auto& m = dynamic_cast<const property_change_message&>(*this);
        if (dynamic_cast<const property_refresh_delete_message_impl*>(this))
            return "Refresh Delete Property - " + property_text(m, o);
        return "Deleted " + property_text(m, o);
    }
    case message_kind::property_delete_vec_prop:
        return "Deleted " + property_text(dynamic_cast<const property_change_message&>(*this), o);
    case message_kind::element_position_vec_prop: {
        const auto& m = dynamic_cast<const element_position_vec_prop_message&>(*this);
        return "Changed " + property_text(m, o) + " from " + std::to_string(m.old_position()) + " to " +
               std::to_string(m.new_position());
    }
    case message_kind::property_set_not_inheritable: {
        const auto& m = dynamic_cast<const property_change_message&>(*this);
        return "Set " + type_and_path(o, " ") + " " + property_name_of(o, m.property_id()) + " not inheritable.";
    }
    case message_kind::child_add: {
        const opf::object* child = dynamic_cast<const child_add_message&>(*this).child();
        return "Added " + type_and_path(child, " ") + " of " + type_and_path(o, " ");
    }
    case message_kind::child_pre_remove: {
        const opf::object* child = dynamic_cast<const child_pre_remove_message&>(*this).child();
        return "Pre Remove Child - " + type_and_path(child, " ") + " of " + type_and_path(o, " ");
    }
    case message_kind::child_remove: {
        const opf::object* child = dynamic_cast<const child_remove_message&>(*this).child();
        return "Remove Child - " + child_text(child) + " from " + child_text(o);
    }
    case message_kind::child_order: {
        const auto& m = dynamic_cast<const child_order_message&>(*this);
        return "Order Child - object: " + child_text(m.child()) + " of " + child_text(o) + ": new position " +
               std::to_string(m.new_position()) + ", old position: " + std::to_string(m.old_position());
    }
    case message_kind::owner_set: {
        const auto& m = dynamic_cast<const owner_set_message&>(*this);
        return "Set Owner - for " + type_and_path(o, " ") + " to " + type_and_path(m.new_owner(), ":") +
               ", old owner: " + type_and_path(m.old_owner(), ":");
    }
    case message_kind::inherits_add:
        return "Add Inherits - " + type_and_path(o, " ") + " from " +
               type_and_path(dynamic_cast<const inherits_add_message&>(*this).inherits_from(), " ");
    case message_kind::inherits_cancel:
        return "Cancel Inherits - " + type_and_path(o, " ") + " from " +
               type_and_path(dynamic_cast<const inherits_cancel_message&>(*this).inherits_from(), " ");
    case message_kind::inherits_insert:
        return "Insert Inherits - " + type_and_path(o, " ") + " from " +
               type_and_path(dynamic_cast<const inherits_insert_message&>(*this).inherits_from(), " ");
    case message_kind::inherits_from_order: {
        const auto& m = dynamic_cast<const inherits_from_order_message&>(*this);
        return "Inherits From Order - object: " + type_and_path(o, " ") + ": new position " +
               std::to_string(m.new_position()) + ", old position: " + std::to_string(m.old_position());
    }
    case message_kind::inherits_replace: {
        const auto& m = dynamic_cast<const inherits_replace_message&>(*this);
        return "Replace Inherits - " + type_and_path(o, " ") + " from: " + type_and_path(m.old_inherits_from(), " ") +
               " with " + type_and_path(m.inherits_from(), " ");
    }
    case message_kind::observer_add:
    case message_kind::observer_remove: {
        const opf::observer* watcher = dynamic_cast<const observer_message_base&>(*this).watcher();
        const auto* watching = dynamic_cast<const opf::object*>(watcher);
        return std::string(kind_ == message_kind::observer_add ? "Add Observer - observer: "
                                                               : "Remove Observer - observer: ") +
               type_and_path(watching, ":") + ", subject: " + type_and_path(o, ":");
    }
    case message_kind::udp_add: {
        const auto& m = dynamic_cast<const udp_add_message_impl&>(*this);
        return "UDP Added : " + m.property_name() + " of " +
               (m.owner_meta_object() ? m.owner_meta_object()->name() : std::string());
    }
    case message_kind::udp_remove: {
        const auto& m = dynamic_cast<const udp_remove_message_impl&>(*this);
        return "UDP Removed : " + m.property_name() + " of " +
               (m.owner_meta_object() ? m.owner_meta_object()->name() : std::string());
    }
    case message_kind::udp_set_attribute_value: {
        const auto& m = dynamic_cast<const udp_set_attribute_value_message&>(*this);
        const meta_property* property =
            m.owner_meta_object() ? m.owner_meta_object()->property(m.property_id()) : nullptr;
        const property_ptr_shared old_value = m.old_value();
        const property_ptr_shared new_value = m.new_value();
        return "UDP Attribute Value Changed : " + (property ? property->name() : std::string()) + " (" +
               (new_value ? new_value->as_string() : std::string()) + "," +
               (old_value ? old_value->as_string() : std::string()) + " )";
    }
    default: return {};
    }
}

}  // namespace opf
