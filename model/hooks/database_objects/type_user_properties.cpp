// The datatype properties of datatype users: typed access, which of them the
// model's database offers, reads and display texts through alias Types, and
// the PostgreSQL array dimensions kept in step with their bounds.

#include "hooks/database_objects/type_user_properties.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties_reads.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/view_column.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/util.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"
#include "opf/string_utils.h"
#include "tables/dependency_tables.h"
#include "tables/rule_run_memo.h"

namespace nbx::database_objects {

namespace {

// Looked up once: every value a datatype user takes and every mark it gets
// asks for the table (the tables, once built, stay).
const NBXPropertyDependency::rule_table& userPropertyRules() {
    static const NBXPropertyDependency::rule_table& table =
        tables::dependencyRules(tables::table_owner::type_user_properties);
    return table;
}

bool typeUserPropertiesNameIsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return opf::equals_no_case(name, n); });
}

// The model's database kind, once for a run of rules (a column's rules ask
// it of each of these properties); a model without a database is of the
// generic kind, which is of no family.
std::uint32_t typeUserPropertiesDatabaseKind(const opf::object* o) {
    return NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType);
}

bool typeUserPropertiesIsDb2Luw(const opf::object* o) {
    return NBXDatabaseDB2::isDB2Database(typeUserPropertiesDatabaseKind(o));
}

// Whether the built-in Type behind the datatype is named one of the names;
// while rules run its name is known to the run.
bool builtinNamedOneOf(const opf::object* o, std::initializer_list<const char*> names) {
    const opf::object* builtin = NBXTypeUser::builtinType(o);
    if (builtin == nullptr) return false;
    std::string own;
    return typeUserPropertiesNameIsOneOf(NBXTypeUser::builtinNameOf(builtin, own), names);
}

// The alias Type the object names as its datatype; null for any other.
opf::object* aliasDatatype(const opf::object* o) {
    opf::object* type = catalog::datatypeOf(o);
    return NBXType::isType(type) && NBXType::typeType(type) == NBXType::Alias ? type : nullptr;
}

bool localOrInherited(const opf::object* o, std::uint32_t property_id) {
    return o->has_local_property(property_id) || o->has_inherited_property(property_id, true);
}

std::int32_t longValue(const opf::abstract_property* value) {
    if (const auto* v = dynamic_cast<const opf::long_property*>(value)) return v->value().v;
    if (const auto* v = dynamic_cast<const opf::int_property*>(value)) return v->value();
    return 0;
}

std::int32_t vectorSize(const opf::object* o, std::uint32_t property_id) {
    const opf::value_ref stored = o->read_property(property_id);
    const opf::vector_property* list = stored.as_vector();
    return list != nullptr ? static_cast<std::int32_t>(list->size()) : 0;
}

std::int32_t dimensionsOf(const opf::object* o, bool* found) {
    const opf::value_ref stored = o->read_property(type_prop::dimensions);
    if (found != nullptr) *found = static_cast<bool>(stored);
    return stored ? longValue(stored.get()) : 0;
}

std::string bracketedDimensions(const opf::object* o) {
    const std::int32_t count = dimensionsOf(o, nullptr);
    const opf::value_ref stored = o->read_property(type_prop::dimension_values);
    const opf::vector_property* bounds = stored.as_vector();
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t bound = bounds != nullptr ? longValue(bounds->element_at(static_cast<std::size_t>(i))) : 0;
        text += bound >= 1 ? "[" + std::to_string(bound) + "]" : "[]";
    }
    return text;
}

// After 917 was deleted: 1029 keeps no more bounds than the dimensions now
// read, and goes when none are read.
bool trimDimensionValues(opf::object* o) {
    bool found = false;
    const std::int32_t count = dimensionsOf(o, &found);
    if (!found)
        return !o->has_local_property(type_prop::dimension_values) || o->delete_property(type_prop::dimension_values);
    for (std::int32_t size = vectorSize(o, type_prop::dimension_values); size > std::max(count, 0); --size) {
        if (!o->delete_vecprop_element(type_prop::dimension_values, static_cast<std::uint32_t>(size - 1))) return false;
    }
    return true;
}

bool showLength(const opf::object* o, std::string& text) {
    const opf::value_ref stored = o->read_property(type_prop::datatype_length);
    const std::int64_t* length = stored.as<std::int64_t>();
    if (length == nullptr) return true;
    std::uint32_t kind = NBXObject::databaseType(o);
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind) && *length == -1) {
        text = "max";
        return true;
    }
    text = NBXUtil::modifiedNumberBestDisplayString(*length,
                                                    NBXDatabase::allowsDatatypeLengthModifiers(kind) ? "KMG" : "");
    return true;
}

}  // namespace

opf::object* NBXTypeUserProperties::type(const std::vector<opf::object*>& objects) {
    if (objects.empty()) return nullptr;
    opf::object* shared = catalog::datatypeOf(objects.front());
    for (const opf::object* o : objects) {
        if (catalog::datatypeOf(o) != shared) return nullptr;
    }
    return shared;
}

bool NBXTypeUserProperties::setType(opf::object* o, opf::object* type) {
    return o->set_property(type_prop::datatype, opf::reference_property(type));
}

std::int64_t NBXTypeUserProperties::datatypeLength(const opf::object* o) {
    std::int64_t length = 0;
    getLongLongPropValue(o, type_prop::datatype_length, length);
    return length;
}

bool NBXTypeUserProperties::setDatatypeLength(opf::object* o, std::int64_t length) {
    return o->set_property(type_prop::datatype_length, opf::long_long_property(length));
}

std::int32_t NBXTypeUserProperties::datatypePrecis(const opf::object* o) {
    return o != nullptr ? longValue(o->read_property(type_prop::datatype_precision).get()) : 0;
}

std::int32_t NBXTypeUserProperties::datatypeScale(const opf::object* o) {
    return o != nullptr ? longValue(o->read_property(type_prop::datatype_scale).get()) : 0;
}

bool NBXTypeUserProperties::isRef(const opf::object* o) {
    if (o == nullptr) return false;
    // A built-in type is the datatype with its aliases followed, and while
    // rules run its name is known to the run; any other end of the walk is
    // looked at as it is.
    if (const opf::object* builtin = NBXTypeUser::builtinType(o)) {
        std::string own;
        return opf::equals_no_case(NBXTypeUser::builtinNameOf(builtin, own), "REF");
    }
    const opf::object* type = NBXType::resolveAliases(catalog::datatypeOf(o));
    return type != nullptr && opf::equals_no_case(catalog::nameOf(type), "REF");
}

opf::object* NBXTypeUserProperties::refType(const opf::object* o) {
    return NBXObject::referenceProp(o, type_prop::reference_type);
}

std::int16_t NBXTypeUserProperties::refConstraintType(const opf::object* o) {
    return NBXObject::shortProp(o, type_prop::ref_constraint_type, -1);
}

bool NBXTypeUserProperties::setRefConstraintType(opf::object* o, std::int16_t value) {
    return o->set_property(type_prop::ref_constraint_type, opf::short_property(value));
}

opf::object* NBXTypeUserProperties::refScopeTable(const opf::object* o) {
    return NBXObject::referenceProp(o, type_prop::ref_scope_table);
}

bool NBXTypeUserProperties::setRefScopeTable(opf::object* o, opf::object* table) {
    return o->set_property(type_prop::ref_scope_table, opf::reference_property(table));
}

bool NBXTypeUserProperties::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    // The database kind is asked first: most models are of a kind that
    // offers none of these, and the datatype is not looked at for them.
    case type_prop::char_semantics:
        if (o == nullptr || !NBXDatabaseOracle::isOracleDatabase(typeUserPropertiesDatabaseKind(o))) return false;
        return builtinNamedOneOf(o, {"VARCHAR2", "CHAR"});
    case type_prop::for_data: {
        const std::uint32_t kind = typeUserPropertiesDatabaseKind(o);
        if (!NBXDatabaseDB2::isDB2Database(kind) && !NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) return false;
        return builtinNamedOneOf(o, {"VARCHAR", "CHAR", "CHARACTER", "LONG VARCHAR"});
    }
    case type_prop::compact:
    case type_prop::logged: return typeUserPropertiesIsDb2Luw(o) && NBXTypeUser::isLob(o);
    default: return true;
    }
}

bool NBXTypeUserProperties::charSemantics(const opf::object* o, bool& value) {
    // Every step moves to another object; one met again (a circle in a
    // damaged file) ends the walk without an answer.
    std::vector<const opf::object*> seen;
    while (o != nullptr) {
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) return false;
        seen.push_back(o);
        opf::object* type = catalog::datatypeOf(o);
        if (type == nullptr) return false;
        if (NBXType::isType(type) && NBXType::typeType(type) == NBXType::Alias) {
            o = type;
            continue;
        }
        if (localOrInherited(o, type_prop::char_semantics)) {
            getBoolPropValue(o, type_prop::char_semantics, value);
            return true;
        }
        // A view column speaks for its select column, a plain expression
        // column for the column it names.
        if (o->type() == meta_type::view_column)
            o = views::NBXViewColumn::selectColumn(o);
        else if (o->type() == meta_type::expression_column)
            o = views::NBXExpressionColumn::simpleExpressionReferencedColumn(o);
        else
            return false;
    }
    return false;
}

bool NBXTypeUserProperties::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property*, const opf::shared_value&,
                                                    opf::object*, opf::object*) {
    if (property_id != type_prop::dimension_values) return userPropertyRules().apply_rules(o, property_id);
    return o->set_property(type_prop::dimensions, opf::long_property(vectorSize(o, type_prop::dimension_values)));
}

bool NBXTypeUserProperties::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::shared_value&, opf::object*) {
    if (property_id != type_prop::dimensions) return userPropertyRules().apply_rules(o, property_id);
    return trimDimensionValues(o);
}

bool NBXTypeUserProperties::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return userPropertyRules().check_rules(o, new_parent);
}

bool NBXTypeUserProperties::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                    const opf::shared_value&, bool, opf::object*) {
    return userPropertyRules().apply_rules(o, property_id);
}

// The hook's reads pass on to an alias Type or give catalog defaults and ask
// nothing else: a mark of a property it reads need not read the value before
// for its sake.
[[maybe_unused]] const bool type_user_properties_reads_only_shape =
    (opf::declare_shaping_read_hook(NBXTypeUserProperties::ns_post_prop_get_semantic::semantic_id), true);

bool NBXTypeUserProperties::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case type_prop::datatype_precision:
    case type_prop::datatype_scale:
    case type_prop::datatype_length:
    case type_prop::char_semantics:
    case type_prop::compact:
    case type_prop::logged: return true;
    default: return false;
    }
}

bool NBXTypeUserProperties::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                             std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case type_prop::datatype_precision:
    case type_prop::datatype_scale: {
        const alias_read_guard guard(o);
        if (!guard.entered()) return true;  // aliases naming each other: the value as found
        const opf::object* alias = aliasDatatype(o);
        if (alias == nullptr) return true;
        opf::value_ref through = alias->read_property(property_id);
        if (through) value = through.take_copy();
        return true;
    }
    case type_prop::datatype_length: {
        const alias_read_guard guard(o);
        if (!guard.entered()) return true;
        const opf::object* alias = aliasDatatype(o);
        if (alias != nullptr) value = std::make_unique<opf::long_long_property>(datatypeLength(alias));
        return true;
    }
    case type_prop::char_semantics:
        if (!localOrInherited(o, property_id) && allowsPropToBeSet(o, property_id))
            value = std::make_unique<opf::bool_property>(false);
        return true;
    case type_prop::compact:
    case type_prop::logged:
        if (!localOrInherited(o, property_id) && typeUserPropertiesIsDb2Luw(o) && NBXTypeUser::isLob(o))
            value = std::make_unique<opf::bool_property>(property_id == type_prop::logged);
        return true;
    default: return true;
    }
}

bool NBXTypeUserProperties::ns_post_prop_get_as_string_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                                       std::string& text, opf::shared_value&) {
    switch (property_id) {
    case type_prop::datatype_precision:
    case type_prop::datatype_scale:
    case type_prop::datatype_length:
    case type_prop::dimensions: {
        const alias_read_guard guard(o);
        if (!guard.entered()) return true;
        if (const opf::object* alias = aliasDatatype(o)) {
            text.clear();
            alias->get_property_as_string(property_id, text);
            return true;
        }
        if (property_id == type_prop::datatype_length) return showLength(o, text);
        if (catalog::datatypeOf(o) == nullptr) return true;
        if (property_id == type_prop::dimensions) {
            text = bracketedDimensions(o);
            return true;
        }
        const opf::value_ref stored = o->read_property(property_id);
        if (stored) text = std::to_string(longValue(stored.get()));
        return true;
    }
    case type_prop::datatype: {
        if (o->model() == nullptr) return true;
        const std::uint32_t kind = NBXModel::databaseType(o->model());
        // A comparison of two models shows the datatype as named, an alias
        // not resolved to its base.
        text = NBXDatabase::datatypeDisplayName(kind, o, catalog::datatypeOf(o),
                                                !NBXCompare::modelToModelCompareRunning());
        return true;
    }
    default: return true;
    }
}

bool NBXTypeUserProperties::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                               const opf::abstract_property*, std::uint32_t,
                                                               opf::object*) {
    if (property_id != type_prop::dimension_values) return true;
    const std::int32_t size = vectorSize(o, type_prop::dimension_values);
    if (dimensionsOf(o, nullptr) >= size) return true;
    return o->set_property(type_prop::dimensions, opf::long_property(size));
}

}  // namespace nbx::database_objects
