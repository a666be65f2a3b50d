// The hooks of Types: a kind change clears what the old kind owned (after
// asking when objects depend on an object Type), a supertype is observed and
// never closes a circle, the dependent properties follow the kind, and the
// defaults a Type shows when it has no value of its own.

#include <memory>
#include <vector>

#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_observation.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_rules.h"
#include "hooks/relations/live_change.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t column_template = 15;

std::int32_t incomingKind(const opf::abstract_property* value) {
    const auto* kind = dynamic_cast<const opf::int_property*>(value);
    return kind != nullptr ? kind->value() : 0;
}

// Whatever the kinds, the Type's children (attributes, its Type Table) go.
bool deleteTypeChildren(opf::object* type) {
    std::vector<opf::object*> children;
    type->children(children);
    for (opf::object* child : children) {
        if (child->state() != opf::state_normal) continue;
        if (!opf::framework::instance().delete_object(child)) return false;
    }
    return true;
}

bool beforeKindChange(opf::object* type, const opf::abstract_property* new_value) {
    const std::int32_t current = NBXType::typeType(type);
    const std::int32_t incoming = incomingKind(new_value);
    if (current == NBXType::Object && incoming != NBXType::Object && !NBXType::confirmKindChange(type)) return false;
    if (current == NBXType::Enum && incoming != NBXType::Enum && type->has_local_property(type_prop::enum_values) &&
        !type->delete_property(type_prop::enum_values))
        return false;
    return deleteTypeChildren(type);
}

// The supertype's change reaches its subtype: a deleted supertype hands on
// its own supertype; one that stops being an object Type, or becomes final,
// lets go of its subtypes.
bool afterSupertypeChange(opf::object* type, opf::object* supertype, const opf::message& msg) {
    if (msg.kind() == opf::message_kind::obj_pre_delete) {
        opf::object* next = NBXType::extends(supertype);
        return next == nullptr || NBXType::setExtends(type, next);
    }
    if (msg.kind() != opf::message_kind::property_set) return true;
    const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
    if (set.property_id() == type_prop::type_kind && NBXType::typeType(supertype) != NBXType::Object) {
        opf::object* next = NBXType::extends(supertype);
        if (next != nullptr && next != type) return NBXType::setExtends(type, next);
        return type->delete_property(type_prop::extends_type);
    }
    if (set.property_id() == type_prop::final_type && NBXType::final(supertype)) {
        return type->delete_property(type_prop::extends_type);
    }
    return true;
}

bool isAliasType(const opf::object* type) { return NBXType::typeType(type) == NBXType::Alias; }

bool isDb2Luw(const opf::object* type) { return NBXDatabaseDB2::isDB2Database(NBXObject::databaseType(type)); }

}  // namespace

bool NBXType::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
                                     opf::object* originator) {
    switch (property_id) {
    case type_prop::type_kind: return beforeKindChange(o, new_value);
    case type_prop::extends_type: return originator != o || stopObservingType(o, extends(o));
    default: return true;
    }
}

bool NBXType::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                      const opf::abstract_property* new_value, const opf::shared_value&,
                                      opf::object* originator, opf::object*) {
    if (!typeRules().apply_rules(o, property_id)) return false;
    if (property_id != type_prop::extends_type || originator != o) return true;
    const auto* ref = dynamic_cast<const opf::reference_property*>(new_value);
    opf::object* supertype = ref != nullptr ? ref->value() : nullptr;
    if (supertype == nullptr) return true;
    // A supertype that is this Type, extends it or is built on it would close a circle.
    if (usesType(supertype, o)) return false;
    return startObservingType(o, supertype);
}

bool NBXType::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) {
    if (property_id != type_prop::extends_type || originator != o) return true;
    return stopObservingType(o, extends(o));
}

bool NBXType::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                         opf::object*) {
    return typeRules().apply_rules(o, property_id);
}

bool NBXType::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* subject = msg.object();
    if (subject == nullptr || subject == o || extends(o) != subject) return true;
    return afterSupertypeChange(o, subject, msg);
}

bool NBXType::ns_validate::do_it(opf::object* o, std::string& report) {
    const TYPE kind = typeType(o);
    bool valid = true;
    auto fail = [&](const char* why) {
        valid = false;
        if (!report.empty()) report += '\n';
        report += why;
    };
    if (kind != Object && o->has_property(type_prop::extends_type))
        fail("a Type that is not an object Type has a supertype");
    if (kind != Varray && kind != Table && kind != Alias && o->has_local_property(type_prop::datatype))
        fail("a Type of a kind without an element or base type has a datatype");
    return valid;
}

// The properties whose absence the hook fills.
bool NBXType::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    switch (property_id) {
    case type_prop::type_kind:
    case type_prop::not_instantiable:
    case type_prop::final_type:
    case type_prop::datatype:
    case type_prop::varray_length:
    case type_prop::generate_as:
    case type_prop::ref_using:
    case type_prop::not_null: return true;
    default: return false;
    }
}

bool NBXType::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                      std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case type_prop::type_kind: value = newIntProperty(Alias); return true;
    case type_prop::not_instantiable: value = newBoolProperty(false); return true;
    case type_prop::final_type: value = newBoolProperty(true); return true;
    case type_prop::generate_as: value = newShortProperty(0); return true;
    case type_prop::datatype: {
        if (!isAliasType(o) || o->model() == nullptr) return true;
        const opf::object* domain = NBXModel::defaultDomain(o->model(), column_template);
        opf::object* datatype = nullptr;
        if (domain != nullptr && getObjectPropValue(domain, type_prop::datatype, datatype) && datatype != nullptr)
            value = newObjectRefProperty(datatype);
        return true;
    }
    case type_prop::varray_length:
        if (isDb2Luw(o)) value = makeStringProperty("2147483647");
        return true;
    case type_prop::ref_using:
        if (isDb2Luw(o)) value = makeStringProperty("VARCHAR(16) FOR BIT DATA");
        return true;
    case type_prop::not_null:
        if (isAliasType(o)) value = newBoolProperty(false);
        return true;
    default: return true;
    }
}

}  // namespace nbx::database_objects
