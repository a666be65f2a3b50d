#include "model/framework_objects.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/object_record.h"
#include "history/message_impl.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/notifier.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace opf::framework_objects {

namespace {

constexpr const char* new_model_transaction = "New Model";

bool makes_model(std::uint32_t type) { return type == meta_type::model || type == meta_type::library; }

// Every object is an object_impl, and object is a plain base of it: a
// static cast, where a run-time one searched the bases for over a hundred
// instructions per object made; null stays null.
object_impl* framework_object_impl(object* o) { return static_cast<object_impl*>(o); }

// The meta type in the model's own meta model, else in the application's.
meta_object* meta_type_of(framework& fw, std::uint32_t type, model* m) {
    if (m)
        if (meta_object* found = m->meta_model().meta_object(type)) return found;
    return fw.meta_model().meta_object(type);
}

void send(object* o, const message& msg, bool& accepted) { accepted = static_cast<subject*>(o)->notify(msg); }

// Libraries placed in a model's tree are open models of their own, in the
// list of open models beside it.
std::vector<model*> placed_libraries(model& m) {
    std::vector<model*> placed;
    if (const auto* root = dynamic_cast<const object_impl*>(m.as_object()))
        for (object* o : object_record_io::descendants(*root))
            // Every object is an object_impl; the virtual test is far cheaper
            // than a cross cast, which closing a large model did per object.
            if (opf::model* library = static_cast<object_impl*>(o)->as_model()) placed.push_back(library);
    return placed;
}

// When the tree is taken apart they leave the list, which would otherwise
// point at freed models.
void forget_placed_libraries(framework& fw, model& m) {
    for (model* library : placed_libraries(m)) fw.remove_model(library);
}

// A Library created under an owner comes into being with the message that
// placed it (no creation message is recorded for a model): that message
// takes it away again on undo and owns it while it is undone.
void entrust_library_to_its_placement(model& owner_model, object* library) {
    auto* owner_impl = dynamic_cast<model_impl*>(&owner_model);
    if (owner_impl == nullptr) return;
    const auto messages = owner_impl->history_impl().messages();
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        auto* placement = dynamic_cast<child_add_message_impl*>(*it);
        if (placement != nullptr && placement->child() == library) {
            placement->set_brings_library(true);
            return;
        }
    }
}

// Removes a model that did not come into being: its transactions are rolled
// back and it leaves the open-model list without anybody having seen it.
void discard_new_model(framework& fw, model* m) {
    m->rollback_all_transactions();
    fw.remove_model(m);
    object* root = m->as_object();
    if (object* owner = root->owner())
        if (object_impl* o = framework_object_impl(owner)) o->do_remove_child(root);
    if (object_impl* r = framework_object_impl(root)) r->teardown();
    delete_model(m);
}

// An integral element or value of a user-defined property's lists; 0 for
// anything else.
std::int64_t integer_of(const abstract_property* value) {
    if (const auto* v = dynamic_cast<const int_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const long_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const short_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const uint_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const long_long_property*>(value)) return v->value();
    return 0;
}

// "Change Table Name", "Delete Table": the type and property names as the
// model's own meta model gives them. False for an undeclared property.
bool edit_description(framework& fw, const object& o, model& m, const char* verb, std::uint32_t property_id,
                      std::string& text) {
    const meta_object* meta = meta_type_of(fw, o.type(), &m);
    const meta_property* property = meta ? meta->property(property_id) : nullptr;
    if (!property) return false;
    text = std::string(verb) + " " + meta->name() + " " + property->name();
    return true;
}

}  // namespace

object* create_object(framework& fw, std::uint32_t type, object* owner) {
    model* owner_model = owner ? owner->model() : nullptr;
    const meta_object* meta = meta_type_of(fw, type, owner_model);
    if (!meta || meta->is_abstract()) return nullptr;
    if (const object_impl* placed_under = owner_model ? framework_object_impl(owner) : nullptr;
        placed_under && !placed_under->has_room_for_new_child()) {
        // Refused like a veto, before anything is made: the object would lie
        // deeper than the model files allow.
        if (owner_model->in_transaction()) owner_model->rollback_transaction();
        return nullptr;
    }

    const bool is_model = makes_model(type);
    model* m = owner_model;
    object_impl* o = nullptr;
    if (is_model) {
        m = new_model(type);
        fw.add_model(m);
        m->begin_transaction(new_model_transaction);
        o = framework_object_impl(m->as_object());
    } else {
        if (!owner_model) return nullptr;               // no model to take an id from
        o = new object_impl(type, owner, false, true);  // throws at the object id limit
    }
    o->set_state(state_being_created);
    register_object(owner_model ? *owner_model : *m, o);

    if (!is_model) {
        message_impl* created = make_obj_create_message(o, owner, m);
        record_message(*m, created);
        if (!static_cast<subject*>(o)->notify(*created)) return nullptr;
    }
    if (!hooks::obj_create(o->hooks(), o)) {
        if (m->in_transaction()) m->rollback_transaction();
        if (is_model) discard_new_model(fw, m);
        return nullptr;
    }
    if (owner) {
        bool placed = false;
        {
            semantics_suspension suspended;
            placed = owner->add_child(o);
        }
        if (!placed) {
            if (is_model) discard_new_model(fw, m);
            return nullptr;
        }
        if (is_model) entrust_library_to_its_placement(*owner_model, o);
    }
    o->set_state(state_normal);
    if (is_model) {
        // A new model starts with an empty history and unmodified.
        m->end_transaction();
        m->clear_history();
        m->reset_modified();
    }
    return o;
}

void close_model(framework& fw, model* m) {
    fw.remove_model(m);
    forget_placed_libraries(fw, *m);
    object* root = m->as_object();
    {
        semantics_suspension suspended;  // the close is nobody's edit
        std::unique_ptr<message> closing = make_model_close_message(root);
        bool accepted = true;
        send(root, *closing, accepted);
    }
    // A Library placed under another object leaves its owner's list before
    // it is freed.
    if (object* owner = root->owner())
        if (object_impl* o = framework_object_impl(owner)) o->do_remove_child(root);
    if (object_impl* r = framework_object_impl(root)) r->teardown();
    delete_model(m);
}

void set_library_aside(framework& fw, model& library) {
    fw.remove_model(&library);
    forget_placed_libraries(fw, library);
}

void reopen_library(framework& fw, model& library) {
    fw.add_model(&library);
    for (model* placed : placed_libraries(library)) fw.add_model(placed);
}

bool delete_object(framework& fw, object* o) {
    if (!o) return false;
    if (o->state() != state_normal) return true;
    object_impl* target = framework_object_impl(o);
    model* m = o->model();
    if (!target || !m) return false;  // nothing to record the deletion in
    // A run still works on the model: it stays open and whole until the run ends.
    if (const auto* own_model = dynamic_cast<const model*>(o); own_model && model_held_open(*own_model)) {
        notify_user(std::string(model_held_open_text));
        return false;
    }

    const bool saved = fw.semantics_suspended();
    semantics_suspension suspended;  // restores `saved` on every way out
    target->set_state(state_being_deleted);
    auto refused = [target] {
        target->set_state(state_normal);
        return false;
    };

    if (!hooks::obj_pre_delete(target->hooks(), o)) {
        if (m->in_transaction()) m->rollback_transaction();
        return refused();
    }
    if (auto* own_model = dynamic_cast<model*>(o)) {
        close_model(fw, own_model);
        return true;
    }

    object* owner = o->owner();
    message_impl* pre_delete = nullptr;
    {
        // The pre-delete message is the user's when the deletion is.
        semantics_suspension as_caller(saved);
        pre_delete = make_obj_pre_delete_message(o, owner);
        record_message(*m, pre_delete);
    }
    if (!static_cast<subject*>(o)->notify(*pre_delete)) return refused();
    if (owner) {
        message_impl* pre_remove = make_child_pre_remove_message(owner, o);
        record_message(*m, pre_remove);
        if (!static_cast<subject*>(owner)->notify(*pre_remove)) return refused();
    }
    if (!target->prepare_delete()) return refused();
    if (!hooks::obj_delete(target->hooks(), o)) {
        if (m->in_transaction()) m->rollback_transaction();
        return refused();
    }
    if (!target->clear_references()) return refused();
    message_impl* deleted = make_obj_delete_message(o, owner);
    record_message(*m, deleted);
    if (!static_cast<subject*>(o)->notify(*deleted)) return refused();

    for (observer* watcher : o->observers())
        if (o->is_attached(watcher)) static_cast<subject*>(o)->detach(watcher);
    unregister_object(*m, o->id());
    target->set_state(state_deleted);
    return true;
}

bool delete_objects(framework& fw, const std::vector<object*>& objects) {
    // By model and id: an entry may be deleted with an earlier one's
    // sub-tree, or its model closed, before its turn comes.
    std::vector<std::pair<guid, std::uint32_t>> noted;
    noted.reserve(objects.size());
    for (const object* o : objects) {
        // A model's root is found in its own model, whatever holds it.
        const model* m = dynamic_cast<const model*>(o);
        if (!m && o) m = o->model();
        if (m) noted.emplace_back(m->model_id(), o->id());
    }
    for (const auto& [model_id, id] : noted) {
        model* m = fw.find_model(model_id);
        object* o = m ? m->find_object(id) : nullptr;
        if (!o) continue;
        if (!delete_object(fw, o)) return false;
    }
    return true;
}

object* do_create_object(framework& fw, std::uint32_t type, model* m, bool register_it) {
    const meta_object* meta = meta_type_of(fw, type, m);
    if (!meta || meta->is_abstract()) return nullptr;
    if (makes_model(type)) {
        model* created = new_model(type);
        fw.add_model(created);
        object* root = created->as_object();
        if (register_it) register_object(*created, root);
        return root;
    }
    auto o = std::make_unique<object_impl>(type, nullptr, true, false);
    if (register_it && m) {
        o->set_id(take_next_object_id(*m));  // throws at the limit; the object goes with it
        register_object(*m, o.get());
    } else if (m) {
        note_unlisted_objects(*m);  // it may be placed in the tree as it is
    }
    return o.release();
}

bool set_property_in_transaction(framework& fw, object* o, std::uint32_t property_id, const abstract_property& value) {
    model* m = o ? o->model() : nullptr;
    std::string description;
    if (!m || !edit_description(fw, *o, *m, "Change", property_id, description)) return false;
    if (m->in_transaction()) return o->set_property(property_id, value);
    transaction_object transaction(m, description);
    return o->set_property(property_id, value) && transaction.commit();
}

bool delete_property_in_transaction(framework& fw, object* o, std::uint32_t property_id) {
    model* m = o ? o->model() : nullptr;
    std::string description;
    if (!m || !edit_description(fw, *o, *m, "Delete", property_id, description)) return false;
    if (m->in_transaction()) return o->delete_property(property_id);
    transaction_object transaction(m, description);
    return o->delete_property(property_id) && transaction.commit();
}

object* create_object_with_properties(framework& fw, std::uint32_t type, object* owner, property_list values) {
    object* o = create_object(fw, type, owner);
    if (!o) return nullptr;
    for (const auto& [id, value] : values)
        if (!value || !o->set_property(id, *value)) return nullptr;  // the object stays created
    return o;
}

object* create_object_in_transaction(framework& fw, std::uint32_t type, object* owner, property_list values) {
    model* m = owner ? owner->model() : nullptr;
    // A new model makes its own history: there is no transaction to open.
    if (!m) return create_object_with_properties(fw, type, owner, std::move(values));
    const meta_object* meta = meta_type_of(fw, type, m);
    if (!meta) return nullptr;
    if (m->in_transaction()) return create_object_with_properties(fw, type, owner, std::move(values));
    transaction_object transaction(m, "Create " + meta->name());
    object* o = create_object_with_properties(fw, type, owner, std::move(values));
    return o && transaction.commit() ? o : nullptr;
}

bool delete_object_in_transaction(framework& fw, object* o) {
    model* m = o ? o->model() : nullptr;
    if (!m) return false;
    // Deleting a model's root closes the model: its own history goes with it.
    if (dynamic_cast<model*>(o) || m->in_transaction()) return delete_object(fw, o);
    const meta_object* meta = meta_type_of(fw, o->type(), m);
    if (!meta) return false;
    transaction_object transaction(m, "Delete " + meta->name());
    return delete_object(fw, o) && transaction.commit();
}

model* library_of(const object* o) {
    if (!o) return nullptr;
    const object* library = o->type() == meta_type::library ? o : o->owner(meta_type::library);
    return dynamic_cast<model*>(const_cast<object*>(library));
}

bool udp_applies_to_type(const object* udp, std::uint32_t type) {
    if (!udp) return false;
    const auto types = udp->get_property(property_id::udp_object_types);
    const auto* list = dynamic_cast<const vector_property*>(types.get());
    if (!list) return false;
    for (const abstract_property* element : list->elements())
        if (integer_of(element) == static_cast<std::int64_t>(type)) return true;
    return false;
}

std::uint32_t udp_id(const object* udp) {
    if (!udp) return 0;
    const auto value = udp->get_property(property_id::udp_id);
    return static_cast<std::uint32_t>(integer_of(value.get()));
}

}  // namespace opf::framework_objects
