#pragma once
// The implementation classes of the change messages. Each message can undo
// and redo itself with the objects' raw primitives, which run no hooks and
// record nothing, and then tells the observers again.
//
// A message owns exactly the values that are in no object: a value taken out
// of an object by the change (or put back by undo) moves between the object
// and the message. release_values frees what the message owns; the history
// calls it right before deleting a recorded message. Inverse messages, built
// on the stack during undo, own nothing and are never released.
//
// Messages are made in the message arena of their model (new (arena) T) and
// deleted as usual; a plain new does not compile, so that none slips past
// the arena.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "history/message_arena.h"
#include "model/semantics_flag.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/property.h"

namespace opf {

class object_impl;
struct message_read_context;
struct message_write_context;
class shared_value_index;

class message_impl : public virtual message {
public:
    static void* operator new(std::size_t size, message_arena& arena) { return arena.allocate(size); }
    // The arena aligns to eight bytes (messages.h checks every class);
    // an over-aligned class would land misaligned.
    static void* operator new(std::size_t size, std::align_val_t, message_arena& arena) = delete;
    // Only for a constructor that throws.
    static void operator delete(void* p, message_arena&) noexcept { message_arena::release(p); }
    static void operator delete(void* p) noexcept { message_arena::release(p); }

    std::uint32_t kind() const override { return kind_; }
    opf::object* object() const override { return object_; }
    bool flag_a() const override { return flag_a_; }
    bool user_created() const override { return user_created_; }
    std::string describe() const override;
    bool redo() override { return true; }
    bool undo() override { return true; }

    void set_flag_a(bool v) { flag_a_ = v; }
    // A property message keeps its holder when pointed at another object
    // (forwarded to the objects that inherit the property).
    void set_object(opf::object* o) {
        if (names_other_holder_ || is_property_kind()) {
            opf::object* holder = this->holder();
            object_ = o;
            set_holder(holder);
        } else {
            object_ = o;
        }
    }
    bool undone() const { return undone_; }
    // Frees what the message owns. Called once, right before deletion.
    virtual void release_values() {}

    // --- the message record of the model files (message_record*.cpp) -------
    // The body of the record, after the frame the history writes. Binary
    // when the context has no element, XML otherwise.
    virtual bool write(message_write_context& context) const;
    // False when the body is damaged or breaks what the message must own.
    virtual bool read(message_read_context& context);
    // Enters the values the message owns into the writer's index, under this
    // message's index in the written span.
    virtual void register_shared_values(shared_value_index& index, std::int32_t message_index) const;
    // The value registered under the slot (-1: the value itself, else its
    // element at that index); null when there is none.
    virtual abstract_property* shared_value(std::int32_t slot, std::int32_t element_index) const;
    // Stores a value resolved after reading into the slot. The message does
    // not own it.
    virtual void set_shared_value(std::int32_t slot, abstract_property* value);
    // The value in the slot, owned or not (the slots of set_shared_value);
    // null when there is none.
    virtual abstract_property* slot_value(std::int32_t slot) const;
    // Whether the values that undo and redo move between the object and the
    // message are all there (a record read from a file may lack one).
    virtual bool replayable() const { return true; }
    void set_user_created(bool v) { user_created_ = v; }
    // Keeps a value that a record gave whole for a slot the message does not
    // own (the applied form writes every value whole); freed with the message.
    void keep_read_value(abstract_property* value);

    // Frees the values kept by keep_read_value. Inline, as the history
    // deletes millions of messages that keep none.
    ~message_impl() override {
        if (keeps_read_values_) free_read_values();
        if (names_other_holder_) forget_other_holder();
        if (names_old_owner_) forget_old_owner();
    }
    message_impl(const message_impl&) = delete;
    message_impl& operator=(const message_impl&) = delete;

protected:
    // Inline with the constructors of the message classes made most (a value
    // set is one per value of a large edit).
    message_impl(std::uint32_t kind, opf::object* o)
        : object_(o),
          kind_(static_cast<std::uint8_t>(kind)),
          user_created_(!detail::semantics_suspended_flag) {
        // Observer and user-defined-property changes are recorded, never sent.
        if (kind >= message_kind::observer_add && kind <= message_kind::udp_set_attribute_value) flag_a_ = false;
    }
    // The object the message is about, as the implementation class.
    object_impl* impl() const;
    // The object holding the property a property message changes: the
    // message's object, unless the message names another one (kept outside
    // the message, see message_real_owners.cpp). Null when a record read
    // from a file names an object the model does not hold.
    opf::object* holder() const { return names_other_holder_ ? other_holder() : object_; }
    void set_holder(opf::object* holder) {
        if (holder != object_ || names_other_holder_) set_other_holder(holder);
    }
    // The holder of the value a property set replaced, when it is neither
    // none nor the holder of the property (a value inherited from another
    // object): kept outside the message, as the other holders are.
    bool names_old_owner() const { return names_old_owner_; }
    opf::object* listed_old_owner() const;
    // Null takes the message off the list.
    void list_old_owner(opf::object* owner);
    // Sends the message to the observers of its object (answers ignored).
    void send();
    // Sends another message to the observers of this message's object.
    void send(const message& other) const;

    // A large history holds millions of messages, so the common part is
    // packed into 18 bytes after the pointer to the class's table: a derived
    // class's first 4-byte field (the property id of property messages)
    // takes the rest of the second 8 bytes.
    opf::object* object_;
    std::uint8_t kind_;
    bool flag_a_ : 1 = true;
    bool undone_ : 1 = false;
    bool user_created_ : 1;
    // A bit for a message class's own flag (the mark of a not-inheritable
    // change, a million of which a large edit records; whether a creation
    // keeps its object, whether a placement brings a Library): kept here,
    // the message needs no field of its own for it.
    bool own_flag_ : 1 = false;

private:
    void free_read_values() noexcept;
    bool is_property_kind() const {
        return kind_ >= message_kind::property_set && kind_ <= message_kind::property_set_not_inheritable;
    }
    opf::object* other_holder() const;
    void set_other_holder(opf::object* holder);
    void forget_other_holder() noexcept;
    void forget_old_owner() noexcept;

    // Only messages of applied history texts keep values; they are listed
    // outside the message (see keep_read_value), so that the others pay a
    // bit for them rather than a pointer.
    bool keeps_read_values_ : 1 = false;
    // The holder differs from the object: a message forwarded to the
    // inheriting objects, a notice of an inherited value, a record read so.
    // Only those are listed with their holder; the others pay a bit for it
    // rather than a pointer.
    bool names_other_holder_ : 1 = false;
    // A property set replaced a value held by another object (see
    // listed_old_owner).
    bool names_old_owner_ : 1 = false;
};

}  // namespace opf
