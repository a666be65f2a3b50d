// Name scopes and the default unique-name rules of a new model, per kind.

#include "catalog/kind_table.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

using G = NBXDatabase::GLOBAL_UNIQUENESS;

NBXUniqueNameOption record(std::uint32_t type, std::int32_t option, bool perSchema, std::uint32_t maxLength,
                           bool locked) {
    NBXUniqueNameOption r;
    r.objectType = type;
    r.option = option;
    r.perSchema = perSchema;
    r.maxLength = static_cast<std::int32_t>(maxLength);
    r.optionFixed = locked;
    r.schemaFixed = locked;
    r.lengthFixed = false;
    r.global = false;
    return r;
}

struct default_record {
    std::uint32_t type;
    bool perSchema;
    bool locked;  // option and Schema flag read-only
};

// The records every kind starts with, in order.
constexpr default_record common_records[] = {
    {meta_type::column, false, true},
    {meta_type::view_column, false, true},
    {meta_type::table, true, false},
    {meta_type::view, true, false},
    {meta_type::index, true, false},
    {meta_type::type, true, false},
    {meta_type::synonym, true, false},
    {meta_type::trigger, true, false},
    {meta_type::procedure, true, false},
    {meta_type::function, true, false},
    {meta_type::schema, false, true},
    {meta_type::key_constraint, false, false},
    {meta_type::relation, false, false},
    {meta_type::table_check_constraint, false, false},
    {meta_type::column_check_constraint, false, false},
};

constexpr default_record oracle_records[] = {
    {meta_type::tablespace, false, true},
    {meta_type::materialized_view, true, false},
    {meta_type::mview_column, false, true},
    {meta_type::lob_storage, false, false},
    {meta_type::cluster, true, false},
    {meta_type::sequence, true, false},
    {meta_type::package, true, false},
    {meta_type::ref_relation, true, false},
    {meta_type::not_null_constraint, true, false},
};

}  // namespace

NBXDatabase::GLOBAL_UNIQUENESS NBXDatabase::objectTypeNameIsGloballyUnique(std::uint32_t kind, std::uint32_t type) {
    switch (type) {
    case meta_type::table:
    case meta_type::column:
    case meta_type::synonym:
    case meta_type::schema:
    case meta_type::view:
    case meta_type::procedure:
    case meta_type::function:
    case meta_type::type:
    case meta_type::view_column: return NotOffered;
    case meta_type::trigger: return GlobalDefault;
    default: break;
    }
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::objectTypeNameIsGloballyUnique(type);
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) return NBXDatabaseMySQL::objectTypeNameIsGloballyUnique(type);
    if (NBXDatabasePSQL::isPSQLDatabase(kind)) return NBXDatabasePSQL::objectTypeNameIsGloballyUnique(type);
    return OfferedOff;
}

std::uint32_t NBXDatabase::defaultUniqueNameOptions(std::uint32_t kind, std::vector<NBXUniqueNameOption>& records) {
    records.clear();
    const std::uint32_t maxLength = maximumNameLength(kind, 0);
    const bool postgresql = NBXDatabasePSQL::isPSQLDatabase(kind);
    for (const default_record& r : common_records) {
        const bool allow = postgresql && r.type == meta_type::function;
        records.push_back(record(r.type, allow ? NBXUniqueNameOption::Allow : NBXUniqueNameOption::Ask, r.perSchema,
                                 maxLength, r.locked));
    }
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::defaultUniqueNameOptions(kind, records);
    if (postgresql) return NBXDatabasePSQL::defaultUniqueNameOptions(kind, records);
    for (NBXUniqueNameOption& r : records) {
        if (objectTypeNameIsGloballyUnique(kind, r.objectType) == GlobalDefault) {
            r.global = true;
            r.perSchema = true;
        }
    }
    return static_cast<std::uint32_t>(records.size());
}

NBXDatabase::GLOBAL_UNIQUENESS NBXDatabaseOracle::objectTypeNameIsGloballyUnique(std::uint32_t type) {
    switch (type) {
    case meta_type::index:
    case meta_type::relation:
    case meta_type::lob_storage:
    case meta_type::key_constraint:
    case meta_type::ref_relation: return G::GlobalDefault;
    case meta_type::sequence:
    case meta_type::tablespace:
    case meta_type::cluster:
    case meta_type::package:
    case meta_type::materialized_view:
    case meta_type::mview_column: return G::NotOffered;
    default: return G::OfferedOff;
    }
}

std::uint32_t NBXDatabaseOracle::defaultUniqueNameOptions(std::uint32_t, std::vector<NBXUniqueNameOption>& records) {
    for (const default_record& r : oracle_records)
        records.push_back(record(r.type, NBXUniqueNameOption::Ask, r.perSchema, maximumNameLength(), r.locked));
    return static_cast<std::uint32_t>(records.size());
}

NBXDatabase::GLOBAL_UNIQUENESS NBXDatabaseMySQL::objectTypeNameIsGloballyUnique(std::uint32_t type) {
    return type == meta_type::relation ? G::GlobalDefault : G::OfferedOff;
}

NBXDatabase::GLOBAL_UNIQUENESS NBXDatabasePSQL::objectTypeNameIsGloballyUnique(std::uint32_t type) {
    return type == meta_type::index || type == meta_type::key_constraint ? G::GlobalDefault : G::OfferedOff;
}

std::uint32_t NBXDatabasePSQL::defaultUniqueNameOptions(std::uint32_t, std::vector<NBXUniqueNameOption>& records) {
    const std::uint32_t maxLength = maximumNameLength();
    records.push_back(record(meta_type::pgsql_rule, NBXUniqueNameOption::Ask, false, maxLength, false));
    records.push_back(record(meta_type::column_template, NBXUniqueNameOption::Ask, true, maxLength, false));
    records.push_back(record(meta_type::pgsql_sequence, NBXUniqueNameOption::Ask, true, maxLength, false));
    return static_cast<std::uint32_t>(records.size());
}

}  // namespace nbx
