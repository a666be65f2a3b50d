// The hooks of datatype users: a datatype that is not built in, a REF type
// and a scope table set on the object itself are observed; a datatype change
// brings its defaults; a Type that goes or changes its kind leaves its users
// with a datatype that still fits.

#include "hooks/database_objects/type_user.h"

#include <algorithm>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_observation.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_rules.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/relations/live_change.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

// Null for a value of any other class (a damaged file); a value's class is
// told by its type id, as the hooks see every value the object takes.
opf::object* referenceValue(const opf::abstract_property* value) {
    const auto* ref = opf::value_as<opf::reference_property>(value);
    return ref != nullptr ? ref->value() : nullptr;
}

std::int16_t refConstraintOrUnset(const opf::object* o) { return NBXTypeUserProperties::refConstraintType(o); }

bool oracleScopeAllowed(const opf::object* o) {
    const std::int16_t constraint = refConstraintOrUnset(o);
    return constraint == 0 || constraint == 2;
}

// An attribute of a Type cannot take that Type as its datatype.
bool refuseSelfTyping(opf::object* o, const opf::object* type) {
    const std::string meta = NBXObject::metaName(o);
    NBXException::showWarning("Attempting to assign Type " + opf::object_full_path_name(type) + " to " + meta + " " +
                                  opf::object_full_path_name(o) +
                                  ":\n\nOperation disallowed since the type is defined in terms of the " + meta + ".",
                              NBXException::MsgBoxExclamationOk);
    return false;
}

// The first inherits-from entry is a datatype user with the same Type: the
// Type stays observed through it.
bool templateHasSameType(const opf::object* o, const opf::object* type) {
    const opf::object* first = o->inherits_from_at(0);
    return first != nullptr && NBXTypeUser::isTypeUser(first) && tables::NBXTableOrViewDomain::ofType(first) == type;
}

bool deleteIfLocal(opf::object* o, std::uint32_t property_id) {
    return !o->has_local_property(property_id) || o->delete_property(property_id);
}

bool isRefTo(const opf::object* o, std::uint32_t property_id, const opf::object* target) {
    return NBXTypeUserProperties::isRef(o) && NBXObject::referenceProp(o, property_id) == target;
}

// The Type the object uses is about to go: a supertype takes its place,
// an object-typed template loses it, and a REF to it loses its target.
bool beforeTypeDeleted(opf::object* o, opf::object* subject) {
    if (o->has_local_property(type_prop::datatype) && NBXObject::referenceProp(o, type_prop::datatype) == subject) {
        if (!stopObservingType(o, subject)) return false;
        if (opf::object* supertype = NBXType::extends(subject)) {
            if (!NBXTypeUserProperties::setType(o, supertype)) return false;
        } else if (NBXTypeUser::mustHaveObjectTypeType(o)) {
            if (!o->delete_property(type_prop::datatype)) return false;
        } else if (o->model() != nullptr) {
            opf::object* fallback = NBXModel::modelDefaultDatatype(o->model());
            if (fallback != nullptr && NBXType::typeType(fallback) != NBXType::Scaler &&
                !startObservingType(o, fallback))
                return false;
        }
    }
    if (isRefTo(o, type_prop::reference_type, subject)) return o->delete_property(type_prop::reference_type);
    return true;
}

// A column whose Type became another kind or took another base type may
// hold a LOB or a VARRAY now, without a change of its own datatype; so may
// the columns of an alias of that Type, and of aliases of the alias, which
// watch only the Type they name.
bool usersKeepLobStorage(opf::object* o, std::vector<const opf::object*>& seen) {
    if (o->type() == meta_type::column) return columns::NBXColumn::keepLobStorage(o);
    if (!NBXType::isType(o) || NBXType::typeType(o) != NBXType::Alias) return true;
    if (std::find(seen.begin(), seen.end(), o) != seen.end()) return true;  // aliases naming each other
    seen.push_back(o);
    for (opf::observer* watcher : o->observers()) {
        opf::object* user = watcher->as_object();
        if (user == nullptr || catalog::datatypeOf(user) != o) continue;
        if (!usersKeepLobStorage(user, seen)) return false;
    }
    return true;
}

bool columnKeepsLobStorage(opf::object* o) {
    std::vector<const opf::object*> seen;
    return usersKeepLobStorage(o, seen);
}

bool afterSubjectPropertyChange(opf::object* o, opf::object* subject, std::uint32_t property_id) {
    switch (property_id) {
    case type_prop::type_kind: {
        const bool still_object = NBXType::typeType(subject) == NBXType::Object;
        if (!still_object && NBXTypeUser::mustHaveObjectTypeType(o) &&
            NBXObject::referenceProp(o, type_prop::datatype) == subject && !deleteIfLocal(o, type_prop::datatype))
            return false;
        if (!still_object && isRefTo(o, type_prop::reference_type, subject) &&
            !deleteIfLocal(o, type_prop::reference_type))
            return false;
        return columnKeepsLobStorage(o);
    }
    case type_prop::datatype:
        if (isRefTo(o, type_prop::ref_scope_table, subject) && !deleteIfLocal(o, type_prop::ref_scope_table))
            return false;
        return columnKeepsLobStorage(o);
    case type_prop::table_type:
        if (!isRefTo(o, type_prop::ref_scope_table, subject) || tables::NBXTableOrViewDomain::isObjectType(subject))
            return true;
        return deleteIfLocal(o, type_prop::ref_scope_table);
    default: return true;
    }
}

}  // namespace

bool NBXTypeUser::stopObservingRefType(opf::object* o) {
    return stopObservingType(o, NBXTypeUserProperties::refType(o));
}

bool NBXTypeUser::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                         const opf::abstract_property* new_value, opf::object* originator) {
    switch (property_id) {
    case type_prop::datatype: {
        const opf::object* type = referenceValue(new_value);
        if (NBXType::isType(type) && type == o->owner()) return refuseSelfTyping(o, type);
        opf::object* current = nullptr;
        if (o->has_local_property(type_prop::datatype)) current = NBXObject::referenceProp(o, type_prop::datatype);
        return stopObservingType(o, current);
    }
    case type_prop::reference_type: return originator != o || stopObservingRefType(o);
    default: return true;
    }
}

bool NBXTypeUser::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                          const opf::abstract_property* new_value, const opf::shared_value&,
                                          opf::object* originator, opf::object*) {
    // Only the datatype and the REF's two references name an object the
    // hook follows; every other value a column takes passes untouched.
    if (property_id == type_prop::datatype) {
        opf::object* target = referenceValue(new_value);
        if (originator == o && NBXType::isType(target) && NBXType::typeType(target) != NBXType::Scaler &&
            !startObservingType(o, target))
            return false;
        // A column takes its own steps in its own hook, after these defaults.
        return target == nullptr || applyDatatypeDefaults(o, target);
    }
    if (!typeUserRules().apply_rules(o, property_id)) return false;
    if (originator != o) return true;
    if (property_id != type_prop::reference_type && property_id != type_prop::ref_scope_table) return true;
    opf::object* target = referenceValue(new_value);
    if (target == nullptr) return true;
    // A REF observes its object Type and its scope table; a reference to
    // anything else (a damaged file) is not followed.
    if (property_id == type_prop::reference_type && NBXType::isType(target)) return startObservingType(o, target);
    if (property_id == type_prop::ref_scope_table && tables::NBXTableOrViewDomain::isTableOrViewDomain(target))
        return startObservingType(o, target);
    return true;
}

bool NBXTypeUser::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) {
    if (originator != o) return true;
    switch (property_id) {
    case type_prop::datatype: {
        opf::object* current = NBXObject::referenceProp(o, type_prop::datatype);
        if (templateHasSameType(o, current)) return true;
        return stopObservingType(o, current);
    }
    case type_prop::reference_type: return stopObservingRefType(o);
    case type_prop::ref_scope_table: return stopObservingType(o, NBXTypeUserProperties::refScopeTable(o));
    default: return true;
    }
}

bool NBXTypeUser::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::shared_value& old_value, opf::object*) {
    if (o->state() != opf::state_normal) return true;
    if (property_id != type_prop::datatype) return checkDatatypeDependencies(o);
    opf::object* now = catalog::datatypeOf(o);
    const auto* old = opf::value_as<opf::reference_property>(old_value.get());
    if (now == nullptr || (old != nullptr && old->value() == now)) return true;
    return onDatatypeChanged(o, now);
}

bool NBXTypeUser::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return typeUserRules().check_rules(o, new_parent);
}

bool NBXTypeUser::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* subject = msg.object();
    if (subject == nullptr || subject == o) return true;
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete: return beforeTypeDeleted(o, subject);
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        const auto& change = *msg.as_property_change();
        return afterSubjectPropertyChange(o, subject, change.property_id());
    }
    default: return true;
    }
}

bool NBXTypeUser::ns_validate::do_it(opf::object* o, std::string& report) {
    bool valid = true;
    auto fail = [&](const char* why) {
        valid = false;
        if (!report.empty()) report += '\n';
        report += why;
    };
    const std::uint32_t t = o->type();
    if ((t == meta_type::column || t == meta_type::mview_column) &&
        NBXType::resolvesToTableType(catalog::datatypeOf(o)) && NBXObject::boolProp(o, type_prop::not_null, false))
        fail("a column of a table Type is NOT NULL");
    if (o->has_local_property(type_prop::datatype)) {
        opf::object* type = NBXObject::referenceProp(o, type_prop::datatype);
        if (type != nullptr && NBXType::typeType(type) != NBXType::Scaler && !typeObserves(o, type))
            fail("the object does not observe its user-defined datatype");
    }
    const bool ref = NBXTypeUserProperties::isRef(o);
    const opf::object* ref_type = NBXTypeUserProperties::refType(o);
    const opf::object* scope = NBXTypeUserProperties::refScopeTable(o);
    const bool oracle = NBXObject::isOracle(o);
    if (ref && ref_type != nullptr) {
        const NBXType::TYPE kind = NBXType::typeType(ref_type);
        if (kind != NBXType::Object && kind != NBXType::Varray) fail("the REF type is neither an object nor a varray");
        if (scope != nullptr && tables::NBXTableOrViewDomain::ofType(scope) != ref_type &&
            !(oracle && !oracleScopeAllowed(o)))
            fail("the REF scope table is not of the REF type");
    }
    if (!ref &&
        (o->has_local_property(type_prop::reference_type) || o->has_local_property(type_prop::ref_constraint_type) ||
         o->has_local_property(type_prop::ref_scope_table)))
        fail("an object that is no REF holds REF settings");
    if (o->has_local_property(type_prop::ref_scope_table)) {
        if (ref_type == nullptr) fail("a REF scope table without a REF type");
        if (oracle && !oracleScopeAllowed(o)) fail("a REF scope table with a constraint that takes none");
        if (!typeObserves(o, scope)) fail("the object does not observe its REF scope table");
    }
    return valid;
}

}  // namespace nbx::database_objects
