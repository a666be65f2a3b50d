// Making the messages that history records are read into, and carrying out
// the messages of an applied record on a model with the ordinary operations
// (hooks run, changes are recorded in the model's own history).

#include "files/history_record.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "model/model_internals.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/meta_model.h"

namespace opf {

message_impl* make_message_to_read(std::uint32_t kind_on_file, object* o, object* model_root) {
    namespace kind = message_kind;
    message_arena& arena = message_arena_of(model_root);
    switch (kind_on_file) {
    case kind::tran_begin: return new (arena) tran_begin_message_impl(o, 0, std::string());
    case kind::tran_end: return new (arena) tran_end_message_impl(o);
    case kind::obj_create: return new (arena) obj_create_message_impl(o, nullptr);
    case kind::obj_pre_delete: return new (arena) obj_pre_delete_message_impl(o, nullptr);
    case kind::obj_delete: return new (arena) obj_delete_message_impl(o, nullptr);
    case kind::property_set: return new (arena) property_set_message_impl(o, nullptr, nullptr, 0, nullptr, nullptr);
    case kind::property_refresh_set_file_code:
        return new (arena) property_refresh_set_message_impl(o, nullptr, nullptr, 0);
    case kind::property_set_vec_prop: return new (arena) property_set_vec_prop_message_impl(o, nullptr, nullptr, 0, 0);
    case kind::property_insert_vec_prop: return new (arena) property_insert_vec_prop_message_impl(o, nullptr, 0, 0);
    case kind::property_delete: return new (arena) property_delete_message_impl(o, nullptr, 0, nullptr);
    case kind::property_refresh_delete_file_code:
        return new (arena) property_refresh_delete_message_impl(o, nullptr, 0);
    case kind::property_delete_vec_prop: return new (arena) property_delete_vec_prop_message_impl(o, nullptr, 0, 0);
    case kind::element_position_vec_prop: return new (arena) element_position_vec_prop_message_impl(o, 0, 0, 0);
    case kind::property_set_not_inheritable: return new (arena) property_set_not_inheritable_message_impl(o, 0, false);
    case kind::child_add: return new (arena) child_add_message_impl(o, nullptr, 0);
    case kind::child_pre_remove: return new (arena) child_pre_remove_message_impl(o, nullptr);
    case kind::child_remove: return new (arena) child_remove_message_impl(o, nullptr, 0);
    case kind::child_order: return new (arena) child_order_message_impl(o, nullptr, 0, 0);
    case kind::owner_set: return new (arena) owner_set_message_impl(o, nullptr, nullptr);
    case kind::inherits_add: return new (arena) inherits_add_message_impl(o, nullptr, 0);
    case kind::inherits_cancel: return new (arena) inherits_cancel_message_impl(o, nullptr, 0);
    case kind::inherits_insert: return new (arena) inherits_insert_message_impl(o, nullptr, 0);
    case kind::inherits_from_order: return new (arena) inherits_from_order_message_impl(o, nullptr, 0, 0);
    case kind::inherits_replace: return new (arena) inherits_replace_message_impl(o, nullptr, nullptr, 0);
    case kind::observer_add: return new (arena) observer_add_message_impl(o, nullptr, 0);
    case kind::observer_remove: return new (arena) observer_remove_message_impl(o, nullptr, 0);
    // The model's meta model changes: the message's object is always the model.
    case kind::udp_add: return new (arena) udp_add_message_impl(model_root, nullptr, 0, std::string(), 0);
    case kind::udp_remove:
        return new (arena) udp_remove_message_impl(model_root, nullptr, 0, std::string(), 0, nullptr);
    case kind::udp_set_attribute_value:
        return new (arena) udp_set_attribute_value_message_impl(model_root, nullptr, 0, 0, nullptr, nullptr);
    default: return nullptr;  // 0 and 3 are never recorded; others are unknown
    }
}

namespace {

std::uint32_t position(std::int32_t p) { return static_cast<std::uint32_t>(p); }

// The operation of each kind, as the user would have called it. A message
// that lacks what its operation needs (an object the model does not have, a
// value that could not be resolved) fails.
bool apply_change(model_impl& m, message_impl& msg) {
    namespace kind = message_kind;
    framework& fw = framework::instance();
    object* o = msg.object();
    const std::uint32_t k = msg.kind();

    if (k == kind::tran_begin) {
        m.begin_transaction(static_cast<tran_begin_message_impl&>(msg).name());
        return true;
    }
    if (k == kind::tran_end) {
        m.end_transaction();
        return true;
    }
    if (k == kind::obj_create) {
        // A text edits one model: making a Model or a Library would open
        // another one.
        auto& create = static_cast<obj_create_message_impl&>(msg);
        const std::uint32_t made = create.object_type();
        if (made == meta_type::model || made == meta_type::library) return false;
        return create.owner() != nullptr && fw.create_object(made, create.owner()) != nullptr;
    }
    // Read only: the pre-delete message deletes the object with its own.
    if (k == kind::obj_delete || k == kind::child_pre_remove) return true;
    if (dynamic_cast<property_refresh_set_message_impl*>(&msg) != nullptr ||
        dynamic_cast<property_refresh_delete_message_impl*>(&msg) != nullptr)
        return true;
    if (k == kind::udp_add || k == kind::udp_remove || k == kind::udp_set_attribute_value) {
        if (k == kind::udp_add) {
            auto& add = static_cast<udp_add_message_impl&>(msg);
            meta_object* owner = add.owner_meta_object();
            return owner != nullptr && m.add_udp(owner->id(), add.property_name(), add.datatype(), std::string(),
                                                 add.property_id()) != nullptr;
        }
        if (k == kind::udp_remove) {
            auto& remove = static_cast<udp_remove_message_impl&>(msg);
            meta_object* owner = remove.owner_meta_object();
            return owner != nullptr && m.remove_udp(owner->id(), remove.property_id());
        }
        auto& change = static_cast<udp_set_attribute_value_message_impl&>(msg);
        meta_object* owner = change.owner_meta_object();
        meta_property* property = owner != nullptr ? owner->property(change.property_id()) : nullptr;
        const property_ptr_shared value = change.new_value();
        return property != nullptr && value && m.set_udp_attribute(owner, property, change.attribute_id(), *value);
    }
    if (o == nullptr) return false;

    switch (k) {
    // Deleting the model's own object would close the model being changed.
    case kind::obj_pre_delete: return o != m.as_object() && fw.delete_object(o);
    case kind::property_set: {
        auto& set = static_cast<property_set_message_impl&>(msg);
        const property_ptr_shared value = set.new_value();
        return value && o->set_property(set.property_id(), *value);
    }
    case kind::property_set_vec_prop: {
        auto& set = static_cast<property_set_vec_prop_message_impl&>(msg);
        const property_ptr_shared element = set.new_element();
        return element && o->set_vecprop_element(set.property_id(), *element, position(set.position()));
    }
    case kind::property_insert_vec_prop: {
        auto& insert = static_cast<property_insert_vec_prop_message_impl&>(msg);
        const property_ptr_shared element = insert.element();
        if (!element) return false;
        if (o->has_local_property(insert.property_id()))
            return o->insert_vecprop_element(insert.property_id(), *element, position(insert.position()));
        return o->append_vecprop_element(insert.property_id(), *element);
    }
    case kind::property_delete:
        return o->delete_property(static_cast<property_delete_message_impl&>(msg).property_id());
    case kind::property_delete_vec_prop: {
        auto& remove = static_cast<property_delete_vec_prop_message_impl&>(msg);
        return o->delete_vecprop_element(remove.property_id(), position(remove.position()));
    }
    case kind::element_position_vec_prop: {
        auto& move = static_cast<element_position_vec_prop_message_impl&>(msg);
        return o->move_vecprop_element(move.property_id(), position(move.old_position()),
                                       position(move.new_position()));
    }
    case kind::property_set_not_inheritable: {
        auto& mark = static_cast<property_set_not_inheritable_message_impl&>(msg);
        return o->set_not_inheritable(mark.property_id(), mark.not_inheritable());
    }
    case kind::child_add: {
        object* child = static_cast<child_add_message_impl&>(msg).child();
        return child != nullptr && o->add_child(child);
    }
    case kind::child_remove: {
        object* child = static_cast<child_remove_message_impl&>(msg).child();
        return child != nullptr && o->remove_child(child);
    }
    case kind::child_order: {
        auto& order = static_cast<child_order_message_impl&>(msg);
        return order.child() != nullptr && o->set_child_order(order.child(), position(order.new_position()));
    }
    case kind::owner_set: {
        object* owner = static_cast<owner_set_message_impl&>(msg).new_owner();
        return owner != nullptr && o->set_owner(owner);
    }
    case kind::inherits_add: {
        object* entry = static_cast<inherits_add_message_impl&>(msg).inherits_from();
        return entry != nullptr && o->add_inherits_from(entry);
    }
    case kind::inherits_cancel: {
        object* entry = static_cast<inherits_cancel_message_impl&>(msg).inherits_from();
        return entry != nullptr && o->cancel_inherits_from(entry);
    }
    case kind::inherits_insert: {
        auto& insert = static_cast<inherits_insert_message_impl&>(msg);
        return insert.inherits_from() != nullptr &&
               o->insert_inherits_from(insert.inherits_from(), position(insert.position()));
    }
    case kind::inherits_from_order: {
        auto& order = static_cast<inherits_from_order_message_impl&>(msg);
        return order.inherits_from() != nullptr &&
               o->set_inherits_from_order(order.inherits_from(), position(order.new_position()));
    }
    case kind::inherits_replace: {
        auto& replace = static_cast<inherits_replace_message_impl&>(msg);
        return replace.inherits_from() != nullptr && replace.old_inherits_from() != nullptr &&
               o->replace_inherits_from(replace.inherits_from(), replace.old_inherits_from());
    }
    case kind::observer_add: {
        opf::observer* watcher = static_cast<observer_add_message_impl&>(msg).observer();
        return watcher != nullptr && o->add_observer(watcher);
    }
    case kind::observer_remove: {
        opf::observer* watcher = static_cast<observer_remove_message_impl&>(msg).observer();
        return watcher != nullptr && o->remove_observer(watcher);
    }
    default: return false;
    }
}

}  // namespace

bool apply_read_message(model_impl& m, message_impl& msg, io_reference_manager& refs) {
    // The references this message's values hold, in the model it changes.
    // A value whose target is missing would change the model wrongly.
    if (!refs.resolve(m)) {
        framework::instance().log("resolve_refs_post_read - failed");
        return false;
    }
    return apply_change(m, msg);
}

}  // namespace opf
