// Single-object edits of the properties every object type inherits: each is
// one change through the framework, so the type's hooks run and may refuse.

#include <cstdint>
#include <string>
#include <vector>

#include "nbx/object.h"
#include "nbx/selection.h"
#include "objects/object_property_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {

bool NBXObject::setPropertyIfDifferent(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value,
                                       bool* set) {
    if (set != nullptr) *set = false;
    if (o == nullptr) return false;
    const opf::value_ref current = o->read_property(property_id);
    if (current && current->equals(&value)) return true;
    const bool done = o->set_property(property_id, value);
    if (set != nullptr) *set = done;
    return done;
}

bool NBXObject::setReferenceProp(opf::object* o, std::uint32_t property_id, opf::object* target, bool force) {
    if (o == nullptr || o->model() == nullptr) return false;
    opf::transaction_object transaction(o->model(), "Change " + opf::property_name(o->type(), property_id, nullptr));
    bool done = false;
    if (force) {
        done = o->set_property(property_id, opf::reference_property(target));
    } else {
        if (referenceProp(o, property_id) == target) {
            transaction.rollback();
            return true;
        }
        if (target != nullptr) {
            done = o->set_property(property_id, opf::reference_property(target));
        } else {
            done = true;
            if (o->has_local_property(property_id)) done = o->delete_property(property_id);
            // A template still supplying a reference keeps it from showing.
            if (done && o->has_property(property_id) && referenceProp(o, property_id) != nullptr) {
                done = o->set_not_inheritable(property_id, true);
            }
        }
    }
    if (!done) {
        if (transaction.is_open()) transaction.rollback();
        return false;
    }
    return transaction.commit();
}

bool NBXObject::setDisplayed(opf::object* o, bool displayed) {
    if (o == nullptr) return false;
    return o->set_property(object_property::not_displayed, opf::bool_property(!displayed));
}

bool NBXObject::setUserCanDeleteObj(opf::object* o, bool can_delete) {
    if (o == nullptr) return false;
    if (can_delete) return o->delete_property(object_property::cannot_be_deleted);
    return o->set_property(object_property::cannot_be_deleted, opf::bool_property(true));
}

bool NBXObject::setGenerateToDb(opf::object* o, bool generate) {
    if (o == nullptr) return false;
    if (!generate) return o->set_property(object_property::generate, opf::bool_property(false));
    if (!o->delete_property(object_property::generate)) return false;
    if (generateToDb(o)) return true;
    // A template still says false: only a local value overrides it.
    return o->set_property(object_property::generate, opf::bool_property(true));
}

bool NBXObject::changeProp(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    if (o == nullptr) return false;
    return NBXObjects::changeProp(selection{o}, property_id, value);
}

bool NBXObject::deleteProp(opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    return NBXObjects::deleteProp(selection{o}, property_id);
}

bool NBXObject::setGenerateAs(opf::object* o, GENERATE_AS generate_as) {
    if (o == nullptr) return false;
    return o->set_property(object_property::generate_as, opf::short_property(static_cast<std::int16_t>(generate_as)));
}

bool NBXObject::setBuiltin(opf::object* o, bool builtin) {
    if (o == nullptr) return false;
    if (builtin) return o->set_property(object_property::built_in, opf::bool_property(true));
    return o->delete_property(object_property::built_in);
}

// Iterative, so that a deep tree cannot exhaust the stack; the order is the
// depth-first child order of a recursive walk.
bool NBXObject::markForDeletion(opf::object* o) {
    if (o == nullptr) return false;
    std::vector<opf::object*> pending{o};
    while (!pending.empty()) {
        opf::object* next = pending.back();
        pending.pop_back();
        if (!next->set_property(object_property::marked_for_deletion, opf::bool_property(true))) return false;
        std::vector<opf::object*> children;
        next->children(children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return true;
}

bool NBXObject::setRTFDefinition(opf::object* o, const std::string& text) {
    if (o == nullptr) return false;
    if (!o->set_property(object_property::definition, opf::string_property(text))) return false;
    return o->set_property(object_property::rtf_definition, opf::string_property(rtfFromPlainText(text)));
}

bool NBXObject::setComment(opf::object* o, const std::string& text) {
    if (o == nullptr) return false;
    if (!o->has_property(object_property::rtf_definition)) return setRTFDefinition(o, text);
    // While the definition still says what the comment says, the two move together.
    if (definition(o) == text) return setRTFDefinition(o, text);
    return o->set_property(object_property::comment, opf::string_property(text));
}

}  // namespace nbx
