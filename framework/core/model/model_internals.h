#pragma once
// What the object layer needs of the model and history layers, and the
// makers of the change messages that object operations record. Internal to
// the framework library: other libraries use the model and message
// interfaces.

#include <cstdint>
#include <memory>

namespace opf {

class abstract_property;
class message;
class message_arena;
class message_impl;
class model;
class object;
class observer;

// --- models ---------------------------------------------------------------
// A new model whose root has the meta type (1 Model or 2 Library); it is
// not yet in the framework's list.
model* new_model(std::uint32_t root_type);
// Deletes a model whose tree has been torn down.
void delete_model(model* m);
// The next object id of the model; throws std::runtime_error with
// "Maximum Number of Model Objects Allowed Has Been Reached...." at the
// limit, changing nothing.
std::uint32_t take_next_object_id(model& m);
// The id map: enters the object unless its id is present.
void register_object(model& m, object* o);
void unregister_object(model& m, std::uint32_t id);
// An object may have entered the model's tree without entering its id map:
// the model's next check of a transaction walks the whole tree.
void note_unlisted_objects(model& m);
// Where messages about the object are made: its model's arena.
message_arena& message_arena_of(object* o);
// Hands a message to the model's history, which owns it from then on.
// Answers what the history answers.
bool record_message(model& m, message* msg);
bool record_message(model& m, message_impl* msg);

// --- messages (the constructors of the kinds the object layer records) ----
// Values passed as `abstract_property*` follow the ownership rules of their
// kind: a value taken out of an object by the change passes to the message.
// A message is made in the arena of the model that holds its object; a
// change that has that model at hand already (`held_by`: the model it
// records the message in) saves looking it up again.
message_impl* make_obj_create_message(object* o, object* owner, model* held_by = nullptr);
message_impl* make_obj_pre_delete_message(object* o, object* owner);
message_impl* make_obj_delete_message(object* o, object* owner);
// Notification only, never recorded; the caller deletes it.
std::unique_ptr<message> make_model_close_message(object* model_root);
message_impl* make_property_set_message(object* o, abstract_property* old_value, abstract_property* new_value,
                                        std::uint32_t property_id, object* old_holder, object* real_owner,
                                        model* held_by = nullptr);
message_impl* make_property_refresh_set_message(object* o, abstract_property* old_value_copy,
                                                abstract_property* new_value_copy, std::uint32_t property_id,
                                                model* held_by = nullptr);
message_impl* make_property_delete_message(object* o, abstract_property* old_value, std::uint32_t property_id,
                                           object* real_owner);
message_impl* make_property_refresh_delete_message(object* o, abstract_property* old_value_copy,
                                                   std::uint32_t property_id);
// Notices of an inherited value that appeared, changed or went: told to
// observers, never recorded, deleted by the caller right away. They are made
// outside the model's arena, where each would keep its space until its
// neighbours, the recorded messages, go (a column taking its template tells
// one per inherited value).
message_impl* make_property_set_notice(object* o, abstract_property* old_value, abstract_property* new_value,
                                       std::uint32_t property_id, object* old_holder, object* real_owner);
message_impl* make_property_delete_notice(object* o, abstract_property* old_value, std::uint32_t property_id,
                                          object* real_owner);
message_impl* make_property_set_vec_prop_message(object* o, abstract_property* old_element,
                                                 abstract_property* new_element, std::uint32_t property_id,
                                                 std::int32_t position);
message_impl* make_property_insert_vec_prop_message(object* o, abstract_property* element, std::uint32_t property_id,
                                                    std::int32_t position, model* held_by = nullptr);
message_impl* make_property_delete_vec_prop_message(object* o, abstract_property* element, std::uint32_t property_id,
                                                    std::int32_t position);
message_impl* make_element_position_vec_prop_message(object* o, std::uint32_t property_id, std::int32_t old_position,
                                                     std::int32_t new_position);
// Records the mark of the object's property made now (the history keeps
// marks packed, mark_runs.h); the observers are told apart, when there are
// any.
void record_mark(model& m, object* o, std::uint32_t property_id, bool not_inheritable);
message_impl* make_child_add_message(object* owner, object* child, std::int32_t position, model* held_by = nullptr);
message_impl* make_child_pre_remove_message(object* owner, object* child);
message_impl* make_child_remove_message(object* owner, object* child, std::int32_t position);
message_impl* make_child_order_message(object* owner, object* child, std::int32_t new_position,
                                       std::int32_t old_position);
message_impl* make_owner_set_message(object* o, object* new_owner, object* old_owner);
message_impl* make_inherits_add_message(object* o, object* parent, std::int32_t position, model* held_by = nullptr);
message_impl* make_inherits_cancel_message(object* o, object* parent, std::int32_t position);
message_impl* make_inherits_insert_message(object* o, object* parent, std::int32_t position);
message_impl* make_inherits_from_order_message(object* o, object* parent, std::int32_t new_position,
                                               std::int32_t old_position);
message_impl* make_inherits_replace_message(object* o, object* new_parent, object* old_parent, std::int32_t position);
message_impl* make_observer_add_message(object* o, observer* watcher, std::uint32_t watcher_id,
                                        model* held_by = nullptr);
message_impl* make_observer_remove_message(object* o, observer* watcher, std::uint32_t watcher_id);

// For a property message being forwarded to inheriting objects: points the
// message at another object (the real owner stays).
void set_message_object(message& msg, object* o);

}  // namespace opf
