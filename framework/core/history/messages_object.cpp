// Creation and deletion of objects. Neither touches child lists: the child
// messages of the same transaction do that.

#include "history/messages.h"
#include "model/model_internals.h"
#include "objects/object_impl.h"
#include "opf/model.h"

namespace opf {
namespace {

void enter_id(opf::object* o) {
    if (opf::model* m = o->model()) register_object(*m, o);
}

void erase_id(opf::object* o) {
    if (opf::model* m = o->model()) unregister_object(*m, o->id());
}

}  // namespace

obj_create_message_impl::obj_create_message_impl(opf::object* o, opf::object* owner)
    : message_impl(message_kind::obj_create, o), object_type_(o ? o->type() : 0), owner_(owner) {}

bool obj_create_message_impl::redo() {
    object_impl* o = impl();
    o->set_state(state_being_created);
    enter_id(o);
    flag_a_ = false;
    send();
    o->set_state(state_normal);
    undone_ = false;
    return true;
}

bool obj_create_message_impl::undo() {
    object_impl* o = impl();
    o->set_state(state_being_deleted);
    obj_delete_message_impl inverse(o, owner_);
    inverse.set_flag_a(false);
    send(inverse);
    erase_id(o);
    o->set_state(state_deleted);
    undone_ = true;
    return true;
}

void obj_create_message_impl::release_values() {
    // An undone creation owns the object: nothing else can bring it back.
    if (undone_ && !keeps_object() && object_) {
        delete object_;
        object_ = nullptr;
    }
}

obj_pre_delete_message_impl::obj_pre_delete_message_impl(opf::object* o, opf::object* owner)
    : message_impl(message_kind::obj_pre_delete, o), owner_(owner) {}

bool obj_pre_delete_message_impl::redo() {
    flag_a_ = false;
    send();
    return true;
}

obj_delete_message_impl::obj_delete_message_impl(opf::object* o, opf::object* owner)
    : message_impl(message_kind::obj_delete, o), owner_(owner) {}

bool obj_delete_message_impl::redo() {
    object_impl* o = impl();
    o->set_state(state_being_deleted);
    flag_a_ = false;
    send();
    erase_id(o);
    o->set_state(state_deleted);
    undone_ = false;
    return true;
}

bool obj_delete_message_impl::undo() {
    object_impl* o = impl();
    o->set_state(state_being_created);
    enter_id(o);
    obj_create_message_impl inverse(o, owner_);
    inverse.set_flag_a(false);
    send(inverse);
    o->set_state(state_normal);
    undone_ = true;
    return true;
}

void obj_delete_message_impl::release_values() {
    // A done deletion owns the object: only its undo could bring it back.
    if (!undone_ && object_) {
        delete object_;
        object_ = nullptr;
    }
}

}  // namespace opf
