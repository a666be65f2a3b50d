// Queries of one Type: its kind, supertype, element or base datatype and
// catalog entry, the datatype classes, and which properties its kind allows.

#include "hooks/database_objects/type.h"

#include <algorithm>
#include <memory>

#include "catalog/object_queries.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t sql_server_azure = 276;

// The abstract datatype kinds of the catalog entries.
constexpr std::int32_t abstract_integer = 1;
constexpr std::int32_t abstract_numeric = 2;
constexpr std::int32_t abstract_character = 3;
constexpr std::int32_t abstract_national_character = 5;
constexpr std::int32_t abstract_timestamp = 9;

bool typeRepresents(const opf::object* type, std::initializer_list<std::int32_t> kinds) {
    const std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(type);
    if (!entry) return false;
    return std::any_of(kinds.begin(), kinds.end(), [&](std::int32_t kind) {
        return entry->represents(static_cast<OPF_ABSTRACT_META_DATATYPE>(kind));
    });
}

bool isSqlServerButNotAzure(std::uint32_t kind) {
    return NBXDatabaseSQLServer::isSQLServerDatabase(kind) && kind != sql_server_azure;
}

bool generatedAsRuleOrDefaultObject(const opf::object* type) {
    const auto as = NBXObject::generateAs(type);
    return as == 1 || as == 2;
}

}  // namespace

bool NBXType::isType(std::uint32_t meta_type) { return meta_type == meta_type::type; }

bool NBXType::isType(const opf::object* o) { return o != nullptr && isType(o->type()); }

NBXType::TYPE NBXType::typeType(const opf::object* type) {
    if (type != nullptr && !isType(type)) return Unset;  // a reference to something else, read from a file
    std::int32_t kind = Alias;
    getPropValue(type, type_prop::type_kind, kind);
    return static_cast<TYPE>(kind);
}

bool NBXType::setTypeType(opf::object* type, TYPE kind) {
    return type->set_property(type_prop::type_kind, opf::int_property(kind));
}

bool NBXType::final(const opf::object* type) {
    bool is_final = true;
    getBoolPropValue(type, type_prop::final_type, is_final);
    return is_final;
}

bool NBXType::instantiable(const opf::object* type) {
    bool not_instantiable = false;
    getBoolPropValue(type, type_prop::not_instantiable, not_instantiable);
    return !not_instantiable;
}

opf::object* NBXType::extends(const opf::object* type) {
    opf::object* supertype = nullptr;
    getObjectPropValue(type, type_prop::extends_type, supertype);
    return supertype;
}

bool NBXType::setExtends(opf::object* type, opf::object* supertype) {
    return type->set_property(type_prop::extends_type, opf::reference_property(supertype));
}

bool NBXType::extendsType(const opf::object* type, const opf::object* other) {
    if (type == nullptr || other == nullptr) return false;
    std::vector<const opf::object*> seen{type};
    for (const opf::object* step = extends(type); step != nullptr; step = extends(step)) {
        if (step == other) return true;
        if (std::find(seen.begin(), seen.end(), step) != seen.end()) return false;  // a circle read from a file
        seen.push_back(step);
    }
    return false;
}

bool NBXType::usesType(const opf::object* type, const opf::object* other) {
    if (type == nullptr || other == nullptr) return false;
    return type == other || extendsType(type, other) || catalog::datatypeOf(type) == other;
}

NBXMetaDatatype NBXType::metaDatatype(const opf::object* type) {
    return catalog::metaDatatypeOf(type).value_or(NBXMetaDatatype());
}

std::string NBXType::varrayLength(const opf::object* type) {
    std::string length;
    getStringProperty(type, type_prop::varray_length, length);
    return length;
}

bool NBXType::internalType(const opf::object* type) {
    bool internal = false;
    getBoolPropValue(type, type_prop::internal, internal);
    return internal;
}

bool NBXType::setInternal(opf::object* type, bool internal) {
    if (!internal) return type->delete_property(type_prop::internal);
    return type->set_property(type_prop::internal, opf::bool_property(true));
}

bool NBXType::enumValues(const opf::object* type, std::vector<std::string>& values) {
    if (type == nullptr || typeType(type) != Enum) return false;
    const opf::value_ref stored = type->read_property(type_prop::enum_values);
    if (const opf::vector_property* list = stored.as_vector()) {
        for (const opf::abstract_property* element : list->elements()) {
            if (const auto* text = dynamic_cast<const opf::string_property*>(element)) values.push_back(text->value());
        }
    }
    return true;
}

bool NBXType::setEnumValues(opf::object* type, const std::vector<std::string>& values) {
    if (typeType(type) != Enum && !setTypeType(type, Enum)) return false;
    opf::vector_property list;
    for (const std::string& value : values) list.push_back(new opf::string_property(value));
    return type->set_property(type_prop::enum_values, list);
}

bool NBXType::isCharacterType(const opf::object* type) {
    return typeRepresents(type, {abstract_character, abstract_national_character});
}

bool NBXType::isIntegralType(const opf::object* type) { return typeRepresents(type, {abstract_integer}); }

bool NBXType::isNumericType(const opf::object* type) {
    return typeRepresents(type, {abstract_integer, abstract_numeric});
}

bool NBXType::isTimestampType(const opf::object* type) { return typeRepresents(type, {abstract_timestamp}); }

bool NBXType::requiresValidValues(const opf::object* type) {
    // An alias asks its base; aliases that name each other end the walk.
    const opf::object* resolved = resolveAliases(type);
    if (resolved == nullptr) return false;
    if (!NBXDatabaseMySQL::isMySQLDatabase(NBXObject::databaseType(resolved))) return false;
    const std::string name = catalog::nameOf(resolved);
    return opf::equals_no_case(name, "SET") || opf::equals_no_case(name, "ENUM");
}

bool NBXType::canBeVarrayDatatype(const opf::object* type) {
    if (type == nullptr || internalType(type)) return false;
    return NBXDatabase::canBeVarrayElementType(NBXObject::databaseType(type), type);
}

bool NBXType::allowsPropToBeSet(const opf::object* type, std::uint32_t property_id) {
    if (!NBXTypeUser::allowsPropToBeSet(type, property_id)) return false;
    const TYPE kind = typeType(type);
    const std::uint32_t database = NBXObject::databaseType(type);
    switch (property_id) {
    case type_prop::not_null: return isSqlServerButNotAzure(database) && generatedAsRuleOrDefaultObject(type);
    case type_prop::generate: return NBXDatabase::canGenerateType(database, type);
    case type_prop::column_rule:
    case type_prop::column_default:
        return isSqlServerButNotAzure(database) && generatedAsRuleOrDefaultObject(type) && kind == Alias &&
               NBXTypeUser::sqlServerAllowsRule(type);
    case type_prop::datatype: return kind == Varray || kind == Table || kind == Alias;
    case type_prop::extends_type: return kind == Object;
    case type_prop::varray_length: return kind == Varray;
    case type_prop::generate_as: return kind == Alias;
    case type_prop::assembly:
    case type_prop::module:
    case 918:
    case 919:
    case 920:
    case 921:
    case 922:
    case 923:
    case 924:
    case 925:
    case 926:
    case 927:
    case 1022:
    case 1023:
    case 1024:
    case 1025: return kind == External;
    case type_prop::default_future_only: {
        const opf::object* bound = columnDefault(type);
        return columns::NBXDefaultDomain::isDefaultDomain(bound) && columns::NBXDefaultDomain::generateAsDefault(bound);
    }
    case type_prop::rule_future_only: {
        const opf::object* bound = columnRule(type);
        return columns::NBXColumnCheckConstraintDomain::isColumnCheckConstraintDomain(bound) &&
               columns::NBXColumnCheckConstraintDomain::generateAsRule(bound);
    }
    case type_prop::inline_length:
    case type_prop::without_comparisons: return NBXDatabaseDB2::isDB2Database(database) && kind == Object;
    case 870:
    case type_prop::ref_using:
    case 872:
    case 873: return NBXDatabaseDB2::isDB2Database(database) && kind == Object && extends(type) == nullptr;
    case type_prop::enum_values: return kind == Enum;
    default: return true;
    }
}

opf::object* NBXType::resolveAliases(const opf::object* type) {
    std::vector<const opf::object*> seen;
    while (isType(type) && typeType(type) == Alias) {
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return nullptr;  // aliases naming each other
        seen.push_back(type);
        type = catalog::datatypeOf(type);
    }
    return const_cast<opf::object*>(type);
}

opf::object* NBXType::resolveBuiltinType(const opf::object* type) {
    // The walk of resolveAliases, with each Type's kind read once: the rules
    // ask it of every datatype user they decide. It ends at no built-in Type
    // for a circle of aliases, a Type of another kind, or no Type at all.
    std::vector<const opf::object*> seen;
    while (isType(type)) {
        const TYPE kind = typeType(type);
        if (kind != Alias) return kind == Scaler ? const_cast<opf::object*>(type) : nullptr;
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return nullptr;
        seen.push_back(type);
        type = catalog::datatypeOf(type);
    }
    return nullptr;
}

bool NBXType::resolvesToTableType(const opf::object* type) {
    const opf::object* resolved = resolveAliases(type);
    return resolved != nullptr && typeType(resolved) == Table;
}

opf::object* NBXType::columnDefault(const opf::object* type) {
    return NBXObject::referenceProp(type, type_prop::column_default);
}

opf::object* NBXType::columnRule(const opf::object* type) {
    return NBXObject::referenceProp(type, type_prop::column_rule);
}

bool NBXType::type_type_filter_type::do_it(const opf::object* o) const { return !isType(o) || typeType(o) != kind_; }

bool NBXType::not_builtin_filter::do_it(const opf::object* o) const { return !isType(o) || typeType(o) == Scaler; }

}  // namespace nbx::database_objects
