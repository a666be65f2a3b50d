// Typed reads of any object's properties, each with the default a caller
// gets when the object has no effective value (local, inherited from a
// template, or the meta default the read hooks supply).

#include <cstdint>
#include <string>

#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"

namespace nbx {

namespace {

template <class T>
const T* typedValue(const opf::value_ref& value) {
    return value.template as<T>();
}

}  // namespace

bool NBXObject::boolProp(const opf::object* o, std::uint32_t property_id, bool default_value) {
    if (o == nullptr) return default_value;
    const opf::value_ref value = o->read_property(property_id);
    const bool* typed = typedValue<bool>(value);
    return typed ? *typed : default_value;
}

std::int16_t NBXObject::shortProp(const opf::object* o, std::uint32_t property_id, std::int16_t default_value) {
    if (o == nullptr) return default_value;
    const opf::value_ref value = o->read_property(property_id);
    const std::int16_t* typed = typedValue<std::int16_t>(value);
    return typed ? *typed : default_value;
}

// Integer and Long share four bytes; files hold either class for the same
// property, so both read as the number.
std::int32_t NBXObject::longProp(const opf::object* o, std::uint32_t property_id, bool* found) {
    if (found != nullptr) *found = false;
    if (o == nullptr) return 0;
    const opf::value_ref value = o->read_property(property_id);
    if (const std::int32_t* integer = typedValue<std::int32_t>(value)) {
        if (found != nullptr) *found = true;
        return *integer;
    }
    if (const opf::long_int* long_value = typedValue<opf::long_int>(value)) {
        if (found != nullptr) *found = true;
        return long_value->v;
    }
    return 0;
}

std::int64_t NBXObject::longlongProp(const opf::object* o, std::uint32_t property_id, bool* found) {
    if (found != nullptr) *found = false;
    if (o == nullptr) return 0;
    const opf::value_ref value = o->read_property(property_id);
    const std::int64_t* typed = typedValue<std::int64_t>(value);
    if (typed == nullptr) return 0;
    if (found != nullptr) *found = true;
    return *typed;
}

std::string NBXObject::stringProp(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return {};
    const opf::value_ref value = o->read_property(property_id);
    const std::string* typed = typedValue<std::string>(value);
    return typed ? *typed : std::string();
}

opf::object* NBXObject::referenceProp(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return nullptr;
    const opf::value_ref value = o->read_property(property_id);
    opf::object* const* typed = typedValue<opf::object*>(value);
    return typed ? *typed : nullptr;
}

std::string NBXObject::definition(const opf::object* o) { return stringProp(o, object_property::definition); }
std::string NBXObject::note(const opf::object* o) { return stringProp(o, object_property::note); }
bool NBXObject::displayed(const opf::object* o) { return !boolProp(o, object_property::not_displayed, false); }
bool NBXObject::enabled(const opf::object* o) { return boolProp(o, object_property::enabled, true); }
bool NBXObject::generateToDb(const opf::object* o) { return boolProp(o, object_property::generate, true); }
bool NBXObject::generateName(const opf::object* o) { return boolProp(o, object_property::generate_name, true); }
bool NBXObject::nameIsSystemGenerated(const opf::object* o) {
    return !boolProp(o, object_property::generate_name, true);
}
bool NBXObject::cantDelete(const opf::object* o) { return boolProp(o, object_property::cannot_be_deleted, false); }
bool NBXObject::builtin(const opf::object* o) { return boolProp(o, object_property::built_in, false); }
bool NBXObject::isMarkedForDeletion(const opf::object* o) {
    return boolProp(o, object_property::marked_for_deletion, false);
}

NBXObject::GENERATE_AS NBXObject::generateAs(const opf::object* o) {
    return static_cast<GENERATE_AS>(shortProp(o, object_property::generate_as, GenerateAsDefault));
}

namespace {

// Only a type that declares the script property (in the model's own meta
// model) has one to read.
bool readScript(const opf::object* o, std::uint32_t property_id, std::string& text) {
    text.clear();
    if (o == nullptr) return false;
    const opf::meta_object* meta = opf::meta_type_of(o);
    if (meta == nullptr || meta->property(property_id) == nullptr) return false;
    const opf::value_ref value = o->read_property(property_id);
    const std::string* typed = value.as<std::string>();
    if (typed == nullptr) return false;
    text = *typed;
    return true;
}

}  // namespace

bool NBXObject::preScript(const opf::object* o, std::string& text) {
    return readScript(o, object_property::pre_script, text);
}
bool NBXObject::postScript(const opf::object* o, std::string& text) {
    return readScript(o, object_property::post_script, text);
}

}  // namespace nbx
