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

#include <cstdint>
#include <string>

#include "opf/message.h"

namespace opf {

class object_impl;

class message_impl : public virtual message {
public:
    std::uint32_t kind() const override { return kind_; }
    opf::object* object() const override { return object_; }
    bool flag_a() const override { return flag_a_; }
    bool user_created() const override { return user_created_; }
    std::string describe() const override;
    bool redo() override { return true; }
    bool undo() override { return true; }

    void set_flag_a(bool v) { flag_a_ = v; }
    void set_object(opf::object* o) { object_ = o; }
    bool undone() const { return undone_; }
    // Frees what the message owns. Called once, right before deletion.
    virtual void release_values() {}

protected:
    message_impl(std::uint32_t kind, opf::object* o);
    // The object the message is about, as the implementation class.
    object_impl* impl() const;
    // Sends the message to the observers of its object (answers ignored).
    void send();
    // Sends another message to the observers of this message's object.
    void send(const message& other) const;

    std::uint32_t kind_;
    opf::object* object_;
    bool flag_a_ = true;
    bool undone_ = false;
    bool user_created_;
};

}  // namespace opf
