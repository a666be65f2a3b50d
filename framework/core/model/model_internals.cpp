// The model and message services that the object layer uses.

#include "model/model_internals.h"

#include "history/messages.h"
#include "model/model_impl.h"
#include "model/semantics_flag.h"

namespace opf {
namespace {

// Every model is a model_impl, a plain derived class of the interface.
model_impl& impl_of(model& m) { return static_cast<model_impl&>(m); }

// The arena of the model that holds the object (`o`, else its owner to be),
// `held_by` when the caller has it.
message_arena& arena_of(object* o, object* owner = nullptr, model* held_by = nullptr) {
    opf::model* m = held_by != nullptr ? held_by : o ? o->model() : nullptr;
    if (!m && owner) m = owner->model();
    return m ? impl_of(*m).history_impl().arena() : stray_message_arena();
}

}  // namespace

model* new_model(std::uint32_t root_type) { return new model_impl(root_type); }

void delete_model(model* m) { delete m; }

std::uint32_t take_next_object_id(model& m) { return impl_of(m).take_next_object_id(); }

void register_object(model& m, object* o) { impl_of(m).register_object(o); }

void unregister_object(model& m, std::uint32_t id) { impl_of(m).unregister_object(id); }

void note_unlisted_objects(model& m) { impl_of(m).note_unlisted_objects(); }

message_arena& message_arena_of(object* o) { return arena_of(o); }

bool record_message(model& m, message* msg) {
    auto* recorded = dynamic_cast<message_impl*>(msg);
    if (!recorded) return false;
    return impl_of(m).history_impl().add_message(recorded);
}

bool record_message(model& m, message_impl* msg) { return impl_of(m).history_impl().add_message(msg); }

message_impl* make_obj_create_message(object* o, object* owner, model* held_by) {
    return new (arena_of(o, owner, held_by)) obj_create_message_impl(o, owner);
}
message_impl* make_obj_pre_delete_message(object* o, object* owner) {
    return new (arena_of(o, owner)) obj_pre_delete_message_impl(o, owner);
}
message_impl* make_obj_delete_message(object* o, object* owner) {
    return new (arena_of(o, owner)) obj_delete_message_impl(o, owner);
}

std::unique_ptr<message> make_model_close_message(object* model_root) {
    return std::unique_ptr<message>(new (arena_of(model_root)) model_close_message_impl(model_root));
}

message_impl* make_property_set_message(object* o, abstract_property* old_value, abstract_property* new_value,
                                        std::uint32_t property_id, object* old_holder, object* real_owner,
                                        model* held_by) {
    return new (arena_of(o, nullptr, held_by))
        property_set_message_impl(o, old_value, new_value, property_id, old_holder, real_owner);
}

message_impl* make_property_refresh_set_message(object* o, abstract_property* old_value_copy,
                                                abstract_property* new_value_copy, std::uint32_t property_id,
                                                model* held_by) {
    return new (arena_of(o, nullptr, held_by))
        property_refresh_set_message_impl(o, old_value_copy, new_value_copy, property_id);
}

message_impl* make_property_delete_message(object* o, abstract_property* old_value, std::uint32_t property_id,
                                           object* real_owner) {
    return new (arena_of(o)) property_delete_message_impl(o, old_value, property_id, real_owner);
}

message_impl* make_property_set_notice(object* o, abstract_property* old_value, abstract_property* new_value,
                                       std::uint32_t property_id, object* old_holder, object* real_owner) {
    return new (stray_message_arena())
        property_set_message_impl(o, old_value, new_value, property_id, old_holder, real_owner);
}

message_impl* make_property_delete_notice(object* o, abstract_property* old_value, std::uint32_t property_id,
                                          object* real_owner) {
    return new (stray_message_arena()) property_delete_message_impl(o, old_value, property_id, real_owner);
}

message_impl* make_property_refresh_delete_message(object* o, abstract_property* old_value_copy,
                                                   std::uint32_t property_id) {
    return new (arena_of(o)) property_refresh_delete_message_impl(o, old_value_copy, property_id);
}

message_impl* make_property_set_vec_prop_message(object* o, abstract_property* old_element,
                                                 abstract_property* new_element, std::uint32_t property_id,
                                                 std::int32_t position) {
    return new (arena_of(o)) property_set_vec_prop_message_impl(o, old_element, new_element, property_id, position);
}

message_impl* make_property_insert_vec_prop_message(object* o, abstract_property* element, std::uint32_t property_id,
                                                    std::int32_t position, model* held_by) {
    return new (arena_of(o, nullptr, held_by)) property_insert_vec_prop_message_impl(o, element, property_id, position);
}

message_impl* make_property_delete_vec_prop_message(object* o, abstract_property* element, std::uint32_t property_id,
                                                    std::int32_t position) {
    return new (arena_of(o)) property_delete_vec_prop_message_impl(o, element, property_id, position);
}

message_impl* make_element_position_vec_prop_message(object* o, std::uint32_t property_id, std::int32_t old_position,
                                                     std::int32_t new_position) {
    return new (arena_of(o)) element_position_vec_prop_message_impl(o, property_id, old_position, new_position);
}

void record_mark(model& m, object* o, std::uint32_t property_id, bool not_inheritable) {
    // Made by the user when no hook runs, as a message made now would be.
    impl_of(m).history_impl().add_mark({o, property_id, not_inheritable, !detail::semantics_suspended_flag});
}

message_impl* make_child_add_message(object* owner, object* child, std::int32_t position, model* held_by) {
    return new (arena_of(owner, nullptr, held_by)) child_add_message_impl(owner, child, position);
}

message_impl* make_child_pre_remove_message(object* owner, object* child) {
    return new (arena_of(owner)) child_pre_remove_message_impl(owner, child);
}

message_impl* make_child_remove_message(object* owner, object* child, std::int32_t position) {
    return new (arena_of(owner)) child_remove_message_impl(owner, child, position);
}

message_impl* make_child_order_message(object* owner, object* child, std::int32_t new_position,
                                       std::int32_t old_position) {
    return new (arena_of(owner)) child_order_message_impl(owner, child, new_position, old_position);
}

message_impl* make_owner_set_message(object* o, object* new_owner, object* old_owner) {
    return new (arena_of(o)) owner_set_message_impl(o, new_owner, old_owner);
}

message_impl* make_inherits_add_message(object* o, object* parent, std::int32_t position, model* held_by) {
    return new (arena_of(o, nullptr, held_by)) inherits_add_message_impl(o, parent, position);
}

message_impl* make_inherits_cancel_message(object* o, object* parent, std::int32_t position) {
    return new (arena_of(o)) inherits_cancel_message_impl(o, parent, position);
}

message_impl* make_inherits_insert_message(object* o, object* parent, std::int32_t position) {
    return new (arena_of(o)) inherits_insert_message_impl(o, parent, position);
}

message_impl* make_inherits_from_order_message(object* o, object* parent, std::int32_t new_position,
                                               std::int32_t old_position) {
    return new (arena_of(o)) inherits_from_order_message_impl(o, parent, new_position, old_position);
}

message_impl* make_inherits_replace_message(object* o, object* new_parent, object* old_parent, std::int32_t position) {
    return new (arena_of(o)) inherits_replace_message_impl(o, new_parent, old_parent, position);
}

message_impl* make_observer_add_message(object* o, observer* watcher, std::uint32_t watcher_id, model* held_by) {
    return new (arena_of(o, nullptr, held_by)) observer_add_message_impl(o, watcher, watcher_id);
}

message_impl* make_observer_remove_message(object* o, observer* watcher, std::uint32_t watcher_id) {
    return new (arena_of(o)) observer_remove_message_impl(o, watcher, watcher_id);
}

void set_message_object(message& msg, object* o) {
    if (auto* m = dynamic_cast<message_impl*>(&msg)) m->set_object(o);
}

}  // namespace opf
