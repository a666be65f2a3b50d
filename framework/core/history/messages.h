#pragma once
// The message classes, one per kind of change (two for kinds 7 and 10, whose
// refresh variants report changes of values an object does not store).

#include <cstdint>
#include <string>

#include "history/message_impl.h"
#include "opf/property.h"

namespace opf {

class meta_object;
class observer;

// --- transactions and model ---------------------------------------------

class model_close_message_impl final : public message_impl, public model_close_message {
public:
    explicit model_close_message_impl(opf::object* model_root);
    opf::model* model() const override;
};

class tran_end_message_impl;

class tran_begin_message_impl final : public message_impl, public tran_begin_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    tran_begin_message_impl(opf::object* model_root, std::uint32_t transaction_id, std::string name);
    message* end_message() const override;
    int level() const override { return level_; }
    std::uint32_t transaction_id() const override { return transaction_id_; }
    std::string name() const override { return name_; }
    bool redo() override;
    bool undo() override;

    void set_level(int level) { level_ = level; }
    void set_end(tran_end_message_impl* end) { end_ = end; }
    tran_end_message_impl* end() const { return end_; }
    bool is_open() const { return end_ == nullptr; }

private:
    tran_end_message_impl* end_ = nullptr;
    int level_ = 0;
    std::uint32_t transaction_id_;
    std::string name_;
};

class tran_end_message_impl final : public message_impl, public tran_end_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    explicit tran_end_message_impl(opf::object* model_root);
    message* begin_message() const override { return begin_; }
    int level() const override { return level_; }
    std::uint32_t transaction_id() const override;
    int processed_state() const override { return processed_state_; }
    void set_processed_state(int state) override { processed_state_ = state; }
    std::string processed_error() const override { return processed_error_; }
    void set_processed_error(const std::string& error) override { processed_error_ = error; }
    bool redo() override;
    bool undo() override;

    void set_level(int level) { level_ = level; }
    void set_begin(tran_begin_message_impl* begin) { begin_ = begin; }
    tran_begin_message_impl* begin() const { return begin_; }

private:
    tran_begin_message_impl* begin_ = nullptr;
    int level_ = 0;
    int processed_state_ = 1;
    std::string processed_error_;
};

class tran_rollback_message_impl final : public message_impl, public tran_rollback_message {
public:
    tran_rollback_message_impl(opf::object* model_root, bool discarded, tran_begin_message_impl* begin);
    message* begin_message() const override { return begin_; }
    int level() const override { return 0; }
    std::uint32_t transaction_id() const override;
    bool discarded() const override { return discarded_; }

private:
    bool discarded_;
    tran_begin_message_impl* begin_;
};

// --- objects ----------------------------------------------------------------

// The interface first: its table pointer leads, and the first field fills
// the common part's last four bytes (a creation is recorded for every new
// object of a large edit).
class obj_create_message_impl final : public obj_create_message, public message_impl {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    obj_create_message_impl(opf::object* o, opf::object* owner);
    opf::object* owner() const override { return owner_; }
    std::uint32_t object_type() const override { return object_type_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;
    // A kept object is not freed when the message is released.
    void set_keep_object(bool keep) { own_flag_ = keep; }

private:
    bool keeps_object() const { return own_flag_; }

    std::uint32_t object_type_;
    opf::object* owner_;
};

class obj_pre_delete_message_impl final : public message_impl, public obj_pre_delete_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    obj_pre_delete_message_impl(opf::object* o, opf::object* owner);
    opf::object* owner() const override { return owner_; }
    bool redo() override;

private:
    opf::object* owner_;
};

class obj_delete_message_impl final : public message_impl, public obj_delete_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    obj_delete_message_impl(opf::object* o, opf::object* owner);
    opf::object* owner() const override { return owner_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    opf::object* owner_;
};

// --- properties -------------------------------------------------------------

// The part every property message shares: the property and its holder.
class property_message_base : public message_impl, public virtual property_change_message {
public:
    std::uint32_t property_id() const override { return property_id_; }
    opf::object* real_owner() const override { return holder(); }

protected:
    // A null `real_owner` stands for the object.
    property_message_base(std::uint32_t kind, opf::object* o, std::uint32_t property_id, opf::object* real_owner)
        : message_impl(kind, o), property_id_(property_id) {
        if (real_owner != nullptr) set_holder(real_owner);
    }
    // Tells the objects that inherit the property (the message's object is
    // pointed at each of them in turn).
    void forward(message& msg) const;
    // The property id and the real owner that open every property body.
    void write_property_head(message_write_context& context) const;
    bool read_property_head(message_read_context& context);

    std::uint32_t property_id_;
};

class property_set_message_impl final : public property_message_base, public property_set_message {
public:
    // The model file record (message_record*.cpp).
    bool replayable() const override { return new_value_ != nullptr; }
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    // Inline: one is made for every value a large edit sets.
    property_set_message_impl(opf::object* o, abstract_property* old_value, abstract_property* new_value,
                              std::uint32_t property_id, opf::object* old_holder, opf::object* real_owner)
        : property_message_base(message_kind::property_set, o, property_id, real_owner),
          old_value_(old_value),
          new_value_(new_value) {
        set_old_owner(old_holder);
    }
    property_ptr_shared new_value() const override;
    property_ptr_shared old_value() const override;
    const abstract_property* old_value_ptr() const override { return old_value_; }
    // The old value's holder is nearly always none or the holder of the
    // property (the own-flag bit); another object is listed outside.
    opf::object* old_owner() const override {
        return own_flag_ ? holder() : names_old_owner() ? listed_old_owner() : nullptr;
    }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    // Undo puts the old value back only when it was this object's own.
    bool old_value_restored_by_undo() const { return old_value_ && old_owner() == object_; }
    void set_old_owner(opf::object* owner) {
        own_flag_ = owner != nullptr && owner == holder();
        if (!own_flag_ && (owner != nullptr || names_old_owner())) list_old_owner(owner);
    }

    abstract_property* old_value_;
    abstract_property* new_value_;
};

class property_refresh_set_message_impl final : public property_message_base, public property_set_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_refresh_set_message_impl(opf::object* o, abstract_property* old_value, abstract_property* new_value,
                                      std::uint32_t property_id);
    property_ptr_shared new_value() const override;
    property_ptr_shared old_value() const override;
    const abstract_property* old_value_ptr() const override { return old_value_; }
    opf::object* old_owner() const override { return object_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* old_value_;
    abstract_property* new_value_;
};

class property_delete_message_impl final : public property_message_base, public property_delete_message {
public:
    // The model file record (message_record*.cpp).
    bool replayable() const override { return old_value_ != nullptr; }
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_delete_message_impl(opf::object* o, abstract_property* old_value, std::uint32_t property_id,
                                 opf::object* real_owner);
    property_ptr_shared old_value() const override;
    const abstract_property* old_value_ptr() const override { return old_value_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* old_value_;
};

class property_refresh_delete_message_impl final : public property_message_base, public property_delete_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_refresh_delete_message_impl(opf::object* o, abstract_property* old_value, std::uint32_t property_id);
    property_ptr_shared old_value() const override;
    const abstract_property* old_value_ptr() const override { return old_value_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* old_value_;
};

class property_set_vec_prop_message_impl final : public property_message_base, public property_set_vec_prop_message {
public:
    // The model file record (message_record*.cpp).
    bool replayable() const override { return new_element_ != nullptr && old_element_ != nullptr; }
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_set_vec_prop_message_impl(opf::object* o, abstract_property* old_element, abstract_property* new_element,
                                       std::uint32_t property_id, std::int32_t position);
    property_ptr_shared new_element() const override;
    property_ptr_shared old_element() const override;
    int position() const override { return position_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* old_element_;
    abstract_property* new_element_;
    std::int32_t position_;
};

class property_insert_vec_prop_message_impl final : public property_message_base,
                                                    public property_insert_vec_prop_message {
public:
    // The model file record (message_record*.cpp).
    bool replayable() const override { return element_ != nullptr; }
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_insert_vec_prop_message_impl(opf::object* o, abstract_property* element, std::uint32_t property_id,
                                          std::int32_t position);
    property_ptr_shared element() const override;
    int position() const override { return position_; }
    const abstract_property* element_ptr() const override { return element_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* element_;
    std::int32_t position_;
};

class property_delete_vec_prop_message_impl final : public property_message_base,
                                                    public property_delete_vec_prop_message {
public:
    // The model file record (message_record*.cpp).
    bool replayable() const override { return element_ != nullptr; }
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    property_delete_vec_prop_message_impl(opf::object* o, abstract_property* element, std::uint32_t property_id,
                                          std::int32_t position);
    property_ptr_shared element() const override;
    int position() const override { return position_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    abstract_property* element_;
    std::int32_t position_;
};

class element_position_vec_prop_message_impl final : public property_message_base,
                                                     public element_position_vec_prop_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    element_position_vec_prop_message_impl(opf::object* o, std::uint32_t property_id, std::int32_t old_position,
                                           std::int32_t new_position);
    int old_position() const override { return old_position_; }
    int new_position() const override { return new_position_; }
    bool redo() override;
    bool undo() override;

private:
    std::int32_t old_position_;
    std::int32_t new_position_;
};

class property_set_not_inheritable_message_impl final : public property_message_base,
                                                        public property_set_not_inheritable_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    property_set_not_inheritable_message_impl(opf::object* o, std::uint32_t property_id, bool mark);
    bool not_inheritable() const override { return own_flag_; }
    bool redo() override;
    bool undo() override;

private:
    // A run of marks makes one of these for a mark it holds (mark_runs.h).
    friend class mark_run_message_impl;
};

// --- children and owner ---------------------------------------------------------

// The interface first, as for the creation: a placement is recorded for
// every new object too.
class child_add_message_impl final : public child_add_message, public message_impl {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    child_add_message_impl(opf::object* owner, opf::object* child, std::int32_t position);
    opf::object* child() const override { return child_; }
    int position() const override { return position_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;
    // The child is a Library that came into being with this placement: undone,
    // it leaves the open-model list with its owner's tree and the message owns
    // it, freeing it when the undone message is dropped.
    void set_brings_library(bool brings) { own_flag_ = brings; }
    // The Library an undone placement owns, handed over to the caller (a
    // rollback keeps it until callers up the stack are done); null if none.
    opf::object* take_undone_library();

private:
    bool brings_library() const { return own_flag_; }

    std::int32_t position_;
    opf::object* child_;
};

class child_pre_remove_message_impl final : public message_impl, public child_pre_remove_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    child_pre_remove_message_impl(opf::object* owner, opf::object* child);
    opf::object* child() const override { return child_; }
    bool redo() override;

private:
    opf::object* child_;
};

class child_remove_message_impl final : public message_impl, public child_remove_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    child_remove_message_impl(opf::object* owner, opf::object* child, std::int32_t position);
    opf::object* child() const override { return child_; }
    int position() const override { return position_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* child_;
    std::int32_t position_;
};

class child_order_message_impl final : public message_impl, public child_order_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    child_order_message_impl(opf::object* owner, opf::object* child, std::int32_t new_position,
                             std::int32_t old_position);
    opf::object* child() const override { return child_; }
    int new_position() const override { return new_position_; }
    int old_position() const override { return old_position_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* child_;
    std::int32_t new_position_;
    std::int32_t old_position_;
};

class owner_set_message_impl final : public message_impl, public owner_set_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    owner_set_message_impl(opf::object* o, opf::object* new_owner, opf::object* old_owner);
    opf::object* new_owner() const override { return new_owner_; }
    opf::object* old_owner() const override { return old_owner_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* new_owner_;
    opf::object* old_owner_;
};

// The child that a child message (kinds 14 to 17) names. The kind says the
// class, so no run-time cast is needed (they cost much on long histories).
opf::object* child_named_by(const message_impl& m);

// --- the inherits-from list ----------------------------------------------------------

// Kinds 19 (append) and 21 (insert) behave alike.
class inherits_position_message_base : public message_impl {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    int position() const { return position_; }
    bool redo() override;
    bool undo() override;

protected:
    inherits_position_message_base(std::uint32_t kind, opf::object* o, opf::object* parent, std::int32_t position);
    // The position first: it fills the common part's last four bytes.
    std::int32_t position_;
    opf::object* parent_;
};

class inherits_add_message_impl final : public inherits_position_message_base, public inherits_add_message {
public:
    inherits_add_message_impl(opf::object* o, opf::object* parent, std::int32_t position)
        : inherits_position_message_base(message_kind::inherits_add, o, parent, position) {}
    opf::object* inherits_from() const override { return parent_; }
};

class inherits_insert_message_impl final : public inherits_position_message_base, public inherits_insert_message {
public:
    inherits_insert_message_impl(opf::object* o, opf::object* parent, std::int32_t position)
        : inherits_position_message_base(message_kind::inherits_insert, o, parent, position) {}
    opf::object* inherits_from() const override { return parent_; }
    int position() const override { return position_; }
};

class inherits_cancel_message_impl final : public message_impl, public inherits_cancel_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    inherits_cancel_message_impl(opf::object* o, opf::object* parent, std::int32_t position);
    opf::object* inherits_from() const override { return parent_; }
    int position() const { return position_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* parent_;
    std::int32_t position_;
};

class inherits_from_order_message_impl final : public message_impl, public inherits_from_order_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    inherits_from_order_message_impl(opf::object* o, opf::object* parent, std::int32_t new_position,
                                     std::int32_t old_position);
    opf::object* inherits_from() const override { return parent_; }
    int new_position() const override { return new_position_; }
    int old_position() const override { return old_position_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* parent_;
    std::int32_t new_position_;
    std::int32_t old_position_;
};

class inherits_replace_message_impl final : public message_impl, public inherits_replace_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    inherits_replace_message_impl(opf::object* o, opf::object* new_parent, opf::object* old_parent,
                                  std::int32_t position);
    opf::object* inherits_from() const override { return new_parent_; }
    opf::object* old_inherits_from() const override { return old_parent_; }
    int position() const { return position_; }
    bool redo() override;
    bool undo() override;

private:
    opf::object* new_parent_;
    opf::object* old_parent_;
    std::int32_t position_;
};

// The entry that an inherits-from message (kinds 19 to 23) names; for a
// replacement, the new one.
opf::object* entry_named_by(const message_impl& m);

// --- observers (recorded, never sent) ---------------------------------------------

class observer_message_base : public message_impl {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    opf::observer* watcher() const { return watcher_; }
    std::uint32_t watcher_id() const { return watcher_id_; }
    bool redo() override;
    bool undo() override;

protected:
    // kind: observer_add or observer_remove.
    observer_message_base(std::uint32_t kind, opf::object* o, opf::observer* watcher, std::uint32_t watcher_id);

private:
    void attach(bool on) const;
    // The id first: it fills the common part's last four bytes.
    std::uint32_t watcher_id_;
    opf::observer* watcher_;
};

class observer_add_message_impl final : public observer_message_base, public observer_add_message {
public:
    observer_add_message_impl(opf::object* o, opf::observer* watcher, std::uint32_t watcher_id)
        : observer_message_base(message_kind::observer_add, o, watcher, watcher_id) {}
    opf::observer* observer() const override { return watcher(); }
};

class observer_remove_message_impl final : public observer_message_base, public observer_remove_message {
public:
    observer_remove_message_impl(opf::object* o, opf::observer* watcher, std::uint32_t watcher_id)
        : observer_message_base(message_kind::observer_remove, o, watcher, watcher_id) {}
    opf::observer* observer() const override { return watcher(); }
};

// --- user-defined properties (recorded, never sent) --------------------------------

class udp_add_message_impl final : public message_impl, public udp_add_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    udp_add_message_impl(opf::object* model_root, meta_object* owner, std::uint32_t property_id, std::string name,
                         std::uint32_t datatype);
    meta_object* owner_meta_object() const override { return owner_; }
    std::uint32_t property_id() const override { return property_id_; }
    const std::string& property_name() const { return name_; }
    std::uint32_t datatype() const { return datatype_; }
    bool redo() override;
    bool undo() override;

private:
    meta_object* owner_;
    std::uint32_t property_id_;
    std::string name_;
    std::uint32_t datatype_;
};

class udp_remove_message_impl final : public message_impl, public udp_remove_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    udp_remove_message_impl(opf::object* model_root, meta_object* owner, std::uint32_t property_id, std::string name,
                            std::uint32_t datatype, abstract_property* default_value);
    meta_object* owner_meta_object() const override { return owner_; }
    std::uint32_t property_id() const override { return property_id_; }
    const std::string& property_name() const { return name_; }
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    meta_object* owner_;
    std::uint32_t property_id_;
    std::string name_;
    std::uint32_t datatype_;
    abstract_property* default_value_;
};

class udp_set_attribute_value_message_impl final : public message_impl, public udp_set_attribute_value_message {
public:
    // The model file record (message_record*.cpp).
    bool write(message_write_context& context) const override;
    bool read(message_read_context& context) override;
    void register_shared_values(shared_value_index& index, std::int32_t message_index) const override;
    abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const override;
    void set_shared_value(std::int32_t slot, abstract_property* value) override;
    abstract_property* slot_value(std::int32_t slot) const override;
    udp_set_attribute_value_message_impl(opf::object* model_root, meta_object* owner, std::uint32_t property_id,
                                         std::uint32_t attribute_id, abstract_property* new_value,
                                         abstract_property* old_value);
    meta_object* owner_meta_object() const override { return owner_; }
    std::uint32_t property_id() const override { return property_id_; }
    std::uint32_t attribute_id() const override { return attribute_id_; }
    property_ptr_shared new_value() const override;
    property_ptr_shared old_value() const override;
    bool redo() override;
    bool undo() override;
    void release_values() override;

private:
    meta_object* owner_;
    std::uint32_t property_id_;
    std::uint32_t attribute_id_;
    abstract_property* new_value_;
    abstract_property* old_value_;
};

// Messages recorded for every new object of a large edit: a field more
// would cost millions of bytes.
static_assert(sizeof(inherits_add_message_impl) <= 40 && sizeof(observer_add_message_impl) <= 40,
              "an inheritance or observer message grew past 40 bytes");
static_assert(sizeof(obj_create_message_impl) <= 40 && sizeof(child_add_message_impl) <= 40,
              "a creation or placement message grew past 40 bytes");

// The arena aligns messages to eight bytes: every message class must fit that.
template <class... Message>
inline constexpr bool aligned_for_the_arena = ((alignof(Message) <= message_arena::alignment) && ...);
static_assert(aligned_for_the_arena<>, "a message class needs a coarser alignment than the message arena gives");

}  // namespace opf
