#include "tables/dependency_tables.h"

#include <array>
#include <atomic>
#include <memory>

#include "tables/owner_rules.h"
#include "tables/trigger_rules.h"

namespace nbx::tables {
namespace {

using NBXPropertyDependency::rule;
using NBXPropertyDependency::rule_table;

std::unique_ptr<rule> make_rule(const dependency_rule_row& row) {
    switch (row.kind) {
    case rule_kind::simple:
        return std::make_unique<NBXPropertyDependency::simple_dependency_rule>(row.dependent, row.decide,
                                                                               row.condition);
    case rule_kind::mutually_exclusive:
        return std::make_unique<NBXPropertyDependency::mutually_exclusive_dependency_rule>(row.dependent);
    case rule_kind::mutually_exclusive_bool:
        return std::make_unique<NBXPropertyDependency::mutually_exclusive_bool_dependency_rule>(row.dependent);
    case rule_kind::prop_inheritable_from_domain_only:
        return std::make_unique<NBXPropertyDependency::prop_inheritable_from_domain_only>();
    case rule_kind::base_check_constraint_type_rule: return std::make_unique<base_check_constraint_type_rule>();
    case rule_kind::db2_zos_tablespace_check_if_exclusive_dependency_rule:
        return std::make_unique<db2_zos_tablespace_check_if_exclusive_dependency_rule>();
    case rule_kind::db2_zos_tablespace_exclusive_table_dependency_rule:
        return std::make_unique<db2_zos_tablespace_exclusive_table_dependency_rule>();
    case rule_kind::db2_zos_tablespace_num_parts_changed_rule:
        return std::make_unique<db2_zos_tablespace_num_parts_changed_rule>();
    case rule_kind::on_generate_default_domain_as_default_changed:
        return std::make_unique<on_generate_default_domain_as_default_changed>(row.trigger);
    case rule_kind::remove_organization_dependent_children_rule:
        return std::make_unique<remove_organization_dependent_children_rule>();
    case rule_kind::remove_partition_expression_rule: return std::make_unique<remove_partition_expression_rule>();
    case rule_kind::remove_update_columns_rule: return std::make_unique<remove_update_columns_rule>();
    case rule_kind::set_level_row_rule: return std::make_unique<set_level_row_rule>();
    case rule_kind::set_type_after_rule: return std::make_unique<set_type_after_rule>();
    }
    return nullptr;
}

using all_tables = std::array<rule_table, table_owner_count>;

all_tables build_tables() {
    all_tables tables;
    for (const dependency_rule_row& row : dependency_rule_rows)
        tables[static_cast<std::size_t>(row.owner)].add_rule(row.trigger, make_rule(row));
    return tables;
}

// Out of line: the tables are asked for on every change of an object of an
// owning type, and the path that builds them, inlined, had every question
// save and restore the registers it uses.
[[gnu::noinline]] const all_tables& builtTables() {
    static const all_tables tables = build_tables();
    return tables;
}

std::atomic<const all_tables*> built_tables{nullptr};

}  // namespace

const NBXPropertyDependency::rule_table& dependencyRules(table_owner owner) {
    const all_tables* tables = built_tables.load(std::memory_order_acquire);
    if (tables == nullptr) {
        tables = &builtTables();
        built_tables.store(tables, std::memory_order_release);
    }
    return (*tables)[static_cast<std::size_t>(owner)];
}

}  // namespace nbx::tables
