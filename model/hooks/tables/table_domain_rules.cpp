#include "hooks/tables/table_domain_rules.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "hooks/database_objects/oracle_overflow_storage.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::tables {

using NBXPropertyDependency::mutually_exclusive_dependency_rule;
using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

namespace {

namespace rules_option {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t cluster = 144;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t degree = 168;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t organization = 371;
constexpr std::uint32_t mapping_table = 432;
constexpr std::uint32_t overflow = 434;
constexpr std::uint32_t temporary = 530;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t parallel = 827;
constexpr std::uint32_t hierarchy_name = 865;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t allow_overflow = 885;
constexpr std::uint32_t in_table_spaces = 893;
constexpr std::uint32_t system_versioned = 1385;
constexpr std::uint32_t history_table_name = 1386;
constexpr std::uint32_t history_table_schema = 1387;
constexpr std::uint32_t row_start_column = 1388;
constexpr std::uint32_t row_end_column = 1389;
constexpr std::uint32_t generated_always_as_row = 1390;
}  // namespace rules_option

// The MySQL options that depend on the engine, in the order they are
// re-decided.
constexpr std::uint32_t engine_dependents[] = {623, 624, 625, 641, 638, 639, 642, 640, 643, 622};

constexpr std::int16_t row_start = 1;
constexpr std::int16_t row_end = 2;

bool decide(opf::object* o, std::uint32_t property_id) { return NBXTableDomain::allowsPropToBeSet(o, property_id); }

std::unique_ptr<simple_dependency_rule> simple(std::uint32_t dependent) {
    return std::make_unique<simple_dependency_rule>(dependent, &decide);
}

rule_table buildRules() {
    rule_table rules;
    for (const std::uint32_t dependent :
         {rules_option::cluster, rules_option::overflow, rules_option::mapping_table, rules_option::compress})
        rules.add_rule(rules_option::organization, simple(dependent));
    rules.add_rule(rules_option::organization, std::make_unique<physical_prop_dependency_rule>());
    rules.add_rule(rules_option::organization, std::make_unique<table_storage_dependency_rule>());
    for (const std::uint32_t dependent : engine_dependents) rules.add_rule(rules_option::engine, simple(dependent));
    rules.add_rule(rules_option::overflow, std::make_unique<overflow_dependency_rule>());
    rules.add_rule(rules_option::parallel, simple(rules_option::degree));
    rules.add_rule(rules_option::datatype, simple(rules_option::hierarchy_name));
    rules.add_rule(rules_option::hierarchy_name, simple(rules_option::under_table));
    rules.add_rule(rules_option::under_table, simple(rules_option::hierarchy_name));
    rules.add_rule(rules_option::organization, simple(rules_option::allow_overflow));
    rules.add_rule(rules_option::organization, simple(rules_option::pctfree));
    rules.add_rule(rules_option::tablespace,
                   std::make_unique<mutually_exclusive_dependency_rule>(rules_option::in_table_spaces));
    rules.add_rule(rules_option::in_table_spaces,
                   std::make_unique<mutually_exclusive_dependency_rule>(rules_option::tablespace));
    rules.add_rule(rules_option::temporary, simple(rules_option::tablespace));
    rules.add_rule(rules_option::system_versioned, simple(rules_option::history_table_name));
    rules.add_rule(rules_option::system_versioned, simple(rules_option::history_table_schema));
    rules.add_rule(rules_option::system_versioned, std::make_unique<sqs_system_versioned_columns_dependency_rule>());
    return rules;
}

// The table's column of that name, or a new one so named; null when the
// creation or the naming is refused.
opf::object* columnNamed(opf::object* table, const std::string& name) {
    if (opf::object* existing = NBXTableBase::column(table, name, nullptr, true)) return existing;
    opf::object* created =
        opf::framework::instance().create_object(NBXTableOrViewDomain::columnType(table->type()), table);
    if (created == nullptr || !created->set_property(rules_option::name, opf::string_property(name))) return nullptr;
    return created;
}

// Gives the table its period column of one end, unless it has one.
bool assignPeriodColumn(opf::object* table, std::uint32_t end_property, const std::string& name, std::int16_t end) {
    if (NBXObject::referenceProp(table, end_property) != nullptr) return true;
    opf::object* column = columnNamed(table, name);
    if (column == nullptr) return false;
    if (!column->set_property(rules_option::generated_always_as_row, opf::short_property(end))) return false;
    opf::object* root = table->model() != nullptr ? table->model()->as_object() : nullptr;
    if (opf::object* datetime2 =
            root != nullptr ? opf::child_by_name(root, "datetime2", meta_type::type, true) : nullptr) {
        if (!column->set_property(rules_option::datatype, opf::reference_property(datetime2))) return false;
    }
    if (!column->set_property(rules_option::not_null, opf::bool_property(true))) return false;
    return table->set_property(end_property, opf::reference_property(column));
}

// The column of one end stops being a period column; it stays in the table.
bool releasePeriodColumn(opf::object* table, std::uint32_t end_property) {
    if (!table->has_local_property(end_property)) return true;
    opf::object* column = NBXObject::referenceProp(table, end_property);
    if (column != nullptr && column->has_local_property(rules_option::generated_always_as_row) &&
        !column->delete_property(rules_option::generated_always_as_row)) {
        return false;
    }
    return table->delete_property(end_property);
}

}  // namespace

const rule_table& tableDomainRules() {
    static const rule_table rules = buildRules();
    return rules;
}

bool table_storage_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    if (!NBXObject::isOracle(o)) return true;
    return database_objects::NBXOracleSegmentAttributes::allowsSegmentAttributes(o, !NBXTableDomain::isClustered(o));
}

bool table_storage_dependency_rule::check(opf::object* o, std::uint32_t, opf::object* new_template) const {
    if (!NBXObject::isOracle(o) || new_template == nullptr || o->has_local_property(rules_option::organization))
        return true;
    return database_objects::NBXOracleSegmentAttributes::allowsSegmentAttributes(
        o, !NBXTableDomain::isClustered(new_template));
}

bool physical_prop_dependency_rule::apply(opf::object* o, std::uint32_t trigger) const {
    if (!NBXObject::isOracle(o)) return true;
    return dependencyRules(table_owner::physical_attributes).apply_rules(o, trigger);
}

bool overflow_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    return database_objects::NBXOracleOverflowStorage::keepOverflowStorage(o, NBXTableDomain::overflow(o));
}

bool sqs_system_versioned_columns_dependency_rule::apply(opf::object* o, std::uint32_t) const {
    if (!NBXObject::boolProp(o, rules_option::system_versioned, false)) {
        return releasePeriodColumn(o, rules_option::row_start_column) &&
               releasePeriodColumn(o, rules_option::row_end_column);
    }
    // Merging, pasting and reverse engineering bring the columns along.
    if (NBXModel::modelState(o->model()) != NBXModel::Normal) return true;
    return assignPeriodColumn(o, rules_option::row_start_column, "SysStartTime", row_start) &&
           assignPeriodColumn(o, rules_option::row_end_column, "SysEndTime", row_end);
}

}  // namespace nbx::tables
