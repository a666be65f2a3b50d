#pragma once
// Change messages: one class per kind of change. Observers receive them with
// every change; the history records them and replays them for undo and redo.
// Observers read the kind, the object and flag_a, and cast the message to
// the interface of its kind to read its values.

#include <cstdint>
#include <memory>
#include <string>

namespace opf {

class abstract_property;
class model_close_message;
class tran_begin_message;
class tran_end_message;
class tran_rollback_message;
class obj_create_message;
class obj_pre_delete_message;
class obj_delete_message;
class property_change_message;
class property_set_message;
class property_delete_message;
class property_set_vec_prop_message;
class property_insert_vec_prop_message;
class property_delete_vec_prop_message;
class element_position_vec_prop_message;
class property_set_not_inheritable_message;
class child_add_message;
class child_pre_remove_message;
class child_remove_message;
class child_order_message;
class owner_set_message;
class inherits_add_message;
class inherits_cancel_message;
class inherits_insert_message;
class inherits_replace_message;
class inherits_from_order_message;
class observer_add_message;
class observer_remove_message;
class udp_add_message;
class udp_remove_message;
class udp_set_attribute_value_message;
class meta_object;
class model;
class object;
class observer;

namespace message_kind {
inline constexpr std::uint32_t model_close = 0;
inline constexpr std::uint32_t tran_begin = 1;
inline constexpr std::uint32_t tran_end = 2;
inline constexpr std::uint32_t tran_rollback = 3;
inline constexpr std::uint32_t obj_create = 4;
inline constexpr std::uint32_t obj_pre_delete = 5;
inline constexpr std::uint32_t obj_delete = 6;
inline constexpr std::uint32_t property_set = 7;
inline constexpr std::uint32_t property_set_vec_prop = 8;
inline constexpr std::uint32_t property_insert_vec_prop = 9;
inline constexpr std::uint32_t property_delete = 10;
inline constexpr std::uint32_t property_delete_vec_prop = 11;
inline constexpr std::uint32_t element_position_vec_prop = 12;
inline constexpr std::uint32_t property_set_not_inheritable = 13;
inline constexpr std::uint32_t child_add = 14;
inline constexpr std::uint32_t child_pre_remove = 15;
inline constexpr std::uint32_t child_remove = 16;
inline constexpr std::uint32_t child_order = 17;
inline constexpr std::uint32_t owner_set = 18;
inline constexpr std::uint32_t inherits_add = 19;
inline constexpr std::uint32_t inherits_cancel = 20;
inline constexpr std::uint32_t inherits_insert = 21;
inline constexpr std::uint32_t inherits_from_order = 22;
inline constexpr std::uint32_t inherits_replace = 23;
inline constexpr std::uint32_t observer_add = 24;
inline constexpr std::uint32_t observer_remove = 25;
inline constexpr std::uint32_t udp_add = 26;
inline constexpr std::uint32_t udp_remove = 27;
inline constexpr std::uint32_t udp_set_attribute_value = 28;
// File codes of the refresh variants of kinds 7 and 10.
inline constexpr std::uint32_t property_refresh_set_file_code = 29;
inline constexpr std::uint32_t property_refresh_delete_file_code = 30;
}  // namespace message_kind

class message {
public:
    virtual std::uint32_t kind() const = 0;
    // The object the message is about (the model's root for transaction,
    // model-close and user-defined-property messages).
    virtual opf::object* object() const = 0;
    // True when observers hear of the change as it is made; false on undo and
    // redo replays and for the kinds recorded without being sent.
    virtual bool flag_a() const = 0;
    // True when no hook was running when the message was made.
    virtual bool user_created() const = 0;
    // One line of text describing the change.
    virtual std::string describe() const = 0;
    virtual bool redo() = 0;
    virtual bool undo() = 0;

    // The message as the interface of its kind, null when it is of another
    // kind: what a run-time cast answers, without the search across the
    // virtual bases that made such a cast cost more than most observers'
    // whole answer to a message. Each interface answers itself, finally.
    virtual const model_close_message* as_model_close() const { return nullptr; }
    virtual const tran_begin_message* as_tran_begin() const { return nullptr; }
    virtual const tran_end_message* as_tran_end() const { return nullptr; }
    virtual const tran_rollback_message* as_tran_rollback() const { return nullptr; }
    virtual const obj_create_message* as_obj_create() const { return nullptr; }
    virtual const obj_pre_delete_message* as_obj_pre_delete() const { return nullptr; }
    virtual const obj_delete_message* as_obj_delete() const { return nullptr; }
    virtual const property_change_message* as_property_change() const { return nullptr; }
    virtual const property_set_message* as_property_set() const { return nullptr; }
    virtual const property_delete_message* as_property_delete() const { return nullptr; }
    virtual const property_set_vec_prop_message* as_property_set_vec_prop() const { return nullptr; }
    virtual const property_insert_vec_prop_message* as_property_insert_vec_prop() const { return nullptr; }
    virtual const property_delete_vec_prop_message* as_property_delete_vec_prop() const { return nullptr; }
    virtual const element_position_vec_prop_message* as_element_position_vec_prop() const { return nullptr; }
    virtual const property_set_not_inheritable_message* as_property_set_not_inheritable() const { return nullptr; }
    virtual const child_add_message* as_child_add() const { return nullptr; }
    virtual const child_pre_remove_message* as_child_pre_remove() const { return nullptr; }
    virtual const child_remove_message* as_child_remove() const { return nullptr; }
    virtual const child_order_message* as_child_order() const { return nullptr; }
    virtual const owner_set_message* as_owner_set() const { return nullptr; }
    virtual const inherits_add_message* as_inherits_add() const { return nullptr; }
    virtual const inherits_cancel_message* as_inherits_cancel() const { return nullptr; }
    virtual const inherits_insert_message* as_inherits_insert() const { return nullptr; }
    virtual const inherits_replace_message* as_inherits_replace() const { return nullptr; }
    virtual const inherits_from_order_message* as_inherits_from_order() const { return nullptr; }
    virtual const observer_add_message* as_observer_add() const { return nullptr; }
    virtual const observer_remove_message* as_observer_remove() const { return nullptr; }
    virtual const udp_add_message* as_udp_add() const { return nullptr; }
    virtual const udp_remove_message* as_udp_remove() const { return nullptr; }
    virtual const udp_set_attribute_value_message* as_udp_set_attribute_value() const { return nullptr; }

    virtual ~message() = default;

protected:
    message() = default;
    message(const message&) = default;
    message& operator=(const message&) = default;
};

using property_ptr_shared = std::shared_ptr<abstract_property>;

// Kind interfaces: accessors only. Accessors that return values answer fresh
// copies.

class model_close_message : public virtual message {
public:
    const model_close_message* as_model_close() const final { return this; }
    virtual opf::model* model() const = 0;
};

class tran_begin_message : public virtual message {
public:
    const tran_begin_message* as_tran_begin() const final { return this; }
    virtual message* end_message() const = 0;
    virtual int level() const = 0;
    virtual std::uint32_t transaction_id() const = 0;
    virtual std::string name() const = 0;
};

class tran_end_message : public virtual message {
public:
    const tran_end_message* as_tran_end() const final { return this; }
    virtual message* begin_message() const = 0;
    virtual int level() const = 0;
    // The paired begin's id; 0 without one.
    virtual std::uint32_t transaction_id() const = 0;
    virtual int processed_state() const = 0;
    virtual void set_processed_state(int state) = 0;
    virtual std::string processed_error() const = 0;
    virtual void set_processed_error(const std::string& error) = 0;
};

class tran_rollback_message : public virtual message {
public:
    const tran_rollback_message* as_tran_rollback() const final { return this; }
    virtual message* begin_message() const = 0;
    virtual int level() const = 0;
    virtual std::uint32_t transaction_id() const = 0;
    // True when the model discarded its last committed transaction.
    virtual bool discarded() const = 0;
};

class obj_create_message : public virtual message {
public:
    const obj_create_message* as_obj_create() const final { return this; }
    virtual opf::object* owner() const = 0;
    virtual std::uint32_t object_type() const = 0;
};

class obj_pre_delete_message : public virtual message {
public:
    const obj_pre_delete_message* as_obj_pre_delete() const final { return this; }
    virtual opf::object* owner() const = 0;
};

class obj_delete_message : public virtual message {
public:
    const obj_delete_message* as_obj_delete() const final { return this; }
    virtual opf::object* owner() const = 0;
};

class property_change_message : public virtual message {
public:
    const property_change_message* as_property_change() const final { return this; }
    virtual std::uint32_t property_id() const = 0;
    // The object that holds the property (the message's object is pointed at
    // each inheriting object in turn when the change is forwarded).
    virtual opf::object* real_owner() const = 0;
};

class property_set_message : public virtual property_change_message {
public:
    const property_set_message* as_property_set() const final { return this; }
    virtual property_ptr_shared new_value() const = 0;
    virtual property_ptr_shared old_value() const = 0;
    // The old value the message holds, not copied (null for none): valid
    // while the message lives, so read, use, drop. An observer that only
    // looks at it spares the copy old_value() answers.
    virtual const abstract_property* old_value_ptr() const = 0;
    // The object that held the old effective value.
    virtual opf::object* old_owner() const = 0;
};

class property_delete_message : public virtual property_change_message {
public:
    const property_delete_message* as_property_delete() const final { return this; }
    virtual property_ptr_shared old_value() const = 0;
    // As property_set_message::old_value_ptr.
    virtual const abstract_property* old_value_ptr() const = 0;
};

class property_set_vec_prop_message : public virtual property_change_message {
public:
    const property_set_vec_prop_message* as_property_set_vec_prop() const final { return this; }
    virtual property_ptr_shared new_element() const = 0;
    virtual property_ptr_shared old_element() const = 0;
    virtual int position() const = 0;
};

class property_insert_vec_prop_message : public virtual property_change_message {
public:
    const property_insert_vec_prop_message* as_property_insert_vec_prop() const final { return this; }
    virtual property_ptr_shared element() const = 0;
    virtual int position() const = 0;
    virtual const abstract_property* element_ptr() const = 0;
};

class property_delete_vec_prop_message : public virtual property_change_message {
public:
    const property_delete_vec_prop_message* as_property_delete_vec_prop() const final { return this; }
    virtual property_ptr_shared element() const = 0;
    virtual int position() const = 0;
};

class element_position_vec_prop_message : public virtual property_change_message {
public:
    const element_position_vec_prop_message* as_element_position_vec_prop() const final { return this; }
    virtual int old_position() const = 0;
    virtual int new_position() const = 0;
};

class property_set_not_inheritable_message : public virtual property_change_message {
public:
    const property_set_not_inheritable_message* as_property_set_not_inheritable() const final { return this; }
    virtual bool not_inheritable() const = 0;
};

class child_add_message : public virtual message {
public:
    const child_add_message* as_child_add() const final { return this; }
    virtual opf::object* child() const = 0;
    virtual int position() const = 0;
};

class child_pre_remove_message : public virtual message {
public:
    const child_pre_remove_message* as_child_pre_remove() const final { return this; }
    virtual opf::object* child() const = 0;
};

class child_remove_message : public virtual message {
public:
    const child_remove_message* as_child_remove() const final { return this; }
    virtual opf::object* child() const = 0;
    virtual int position() const = 0;
};

class child_order_message : public virtual message {
public:
    const child_order_message* as_child_order() const final { return this; }
    virtual opf::object* child() const = 0;
    virtual int new_position() const = 0;
    virtual int old_position() const = 0;
};

class owner_set_message : public virtual message {
public:
    const owner_set_message* as_owner_set() const final { return this; }
    virtual opf::object* new_owner() const = 0;
    virtual opf::object* old_owner() const = 0;
};

class inherits_add_message : public virtual message {
public:
    const inherits_add_message* as_inherits_add() const final { return this; }
    virtual opf::object* inherits_from() const = 0;
};

class inherits_cancel_message : public virtual message {
public:
    const inherits_cancel_message* as_inherits_cancel() const final { return this; }
    virtual opf::object* inherits_from() const = 0;
};

class inherits_insert_message : public virtual message {
public:
    const inherits_insert_message* as_inherits_insert() const final { return this; }
    virtual opf::object* inherits_from() const = 0;
    virtual int position() const = 0;
};

class inherits_replace_message : public virtual message {
public:
    const inherits_replace_message* as_inherits_replace() const final { return this; }
    virtual opf::object* inherits_from() const = 0;
    virtual opf::object* old_inherits_from() const = 0;
};

class inherits_from_order_message : public virtual message {
public:
    const inherits_from_order_message* as_inherits_from_order() const final { return this; }
    virtual opf::object* inherits_from() const = 0;
    virtual int new_position() const = 0;
    virtual int old_position() const = 0;
};

class observer_add_message : public virtual message {
public:
    const observer_add_message* as_observer_add() const final { return this; }
    virtual opf::observer* observer() const = 0;
};

class observer_remove_message : public virtual message {
public:
    const observer_remove_message* as_observer_remove() const final { return this; }
    virtual opf::observer* observer() const = 0;
};

class udp_add_message : public virtual message {
public:
    const udp_add_message* as_udp_add() const final { return this; }
    virtual meta_object* owner_meta_object() const = 0;
    virtual std::uint32_t property_id() const = 0;
};

class udp_remove_message : public virtual message {
public:
    const udp_remove_message* as_udp_remove() const final { return this; }
    virtual meta_object* owner_meta_object() const = 0;
    virtual std::uint32_t property_id() const = 0;
};

class udp_set_attribute_value_message : public virtual message {
public:
    const udp_set_attribute_value_message* as_udp_set_attribute_value() const final { return this; }
    virtual meta_object* owner_meta_object() const = 0;
    virtual std::uint32_t property_id() const = 0;
    virtual std::uint32_t attribute_id() const = 0;
    virtual property_ptr_shared new_value() const = 0;
    virtual property_ptr_shared old_value() const = 0;
};

}  // namespace opf
