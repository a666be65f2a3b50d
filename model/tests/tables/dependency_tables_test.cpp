// The rule tables of the domain classes, rule by rule against the table of
// dependency rules: owner, trigger, kind, dependent property and decision
// function, in the order each table runs them.

#include "tables/dependency_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "domain_test_framework.h"
#include "tables/owner_rules.h"
#include "tables/trigger_rules.h"

namespace {

using namespace nbx::tables;
using nbx::NBXPropertyDependency::decision_function;
using nbx::NBXPropertyDependency::mutually_exclusive_bool_dependency_rule;
using nbx::NBXPropertyDependency::mutually_exclusive_dependency_rule;
using nbx::NBXPropertyDependency::prop_inheritable_from_domain_only;
using nbx::NBXPropertyDependency::rule;
using nbx::NBXPropertyDependency::rule_table;
using nbx::NBXPropertyDependency::simple_dependency_rule;

// One expected rule: "simple 92 attachedType" style text, made from the rule
// the table holds.
std::string describe(const rule* r) {
    if (const auto* s = dynamic_cast<const simple_dependency_rule*>(r)) {
        std::string text = "simple " + std::to_string(s->dependent());
        if (s->condition() != nullptr) text += " if";
        return text;
    }
    if (const auto* e = dynamic_cast<const mutually_exclusive_bool_dependency_rule*>(r))
        return "exclusive " + std::to_string(e->dependent());
    if (const auto* e = dynamic_cast<const mutually_exclusive_dependency_rule*>(r))
        return "exclusive local " + std::to_string(e->dependent());
    if (dynamic_cast<const prop_inheritable_from_domain_only*>(r) != nullptr) return "domain only";
    if (const auto* d = dynamic_cast<const on_generate_default_domain_as_default_changed*>(r))
        return "default changed " + std::to_string(d->trigger());
    if (dynamic_cast<const base_check_constraint_type_rule*>(r) != nullptr) return "check constraint type";
    if (dynamic_cast<const remove_partition_expression_rule*>(r) != nullptr) return "remove partition expression";
    if (dynamic_cast<const remove_organization_dependent_children_rule*>(r) != nullptr)
        return "remove organization children";
    if (dynamic_cast<const db2_zos_tablespace_check_if_exclusive_dependency_rule*>(r) != nullptr)
        return "tablespace exclusive check";
    if (dynamic_cast<const db2_zos_tablespace_exclusive_table_dependency_rule*>(r) != nullptr)
        return "tablespace exclusive table";
    if (dynamic_cast<const db2_zos_tablespace_num_parts_changed_rule*>(r) != nullptr) return "tablespace parts changed";
    if (dynamic_cast<const remove_update_columns_rule*>(r) != nullptr) return "remove update columns";
    if (dynamic_cast<const set_level_row_rule*>(r) != nullptr) return "row level";
    if (dynamic_cast<const set_type_after_rule*>(r) != nullptr) return "after";
    return "?";
}

// Every rule of the table as "trigger: rule", triggers ascending, rules in
// the order they run.
std::vector<std::string> listing(const rule_table& table) {
    std::vector<std::string> lines;
    for (const std::uint32_t trigger : table.triggers())
        for (const rule* r : table.rules_of(trigger)) lines.push_back(std::to_string(trigger) + ": " + describe(r));
    return lines;
}

struct expected_table {
    table_owner owner;
    std::vector<std::string> rules;
};

TEST(DependencyTables, EveryTableHoldsItsRulesInTheirOrder) {
    const expected_table expected[] = {
        {table_owner::attached_type, {"1167: simple 92"}},
        {table_owner::check_constraint, {"567: check constraint type", "567: simple 574"}},
        {table_owner::db2_zos_database, {"1042: simple 1043", "1042: simple 901"}},
        {table_owner::default_domain, {"723: default changed 723", "723: simple 54"}},
        {table_owner::index_domain_base, {"180: exclusive 182", "182: exclusive 180", "189: simple 187"}},
        {table_owner::model_view_domain, {"162: exclusive 190", "190: exclusive 162", "1036: simple 1037"}},
        {table_owner::mview, {"444: simple 445"}},
        {table_owner::mview_log, {"304: simple 461"}},
        {table_owner::mysql_char_set_user, {"620: simple 621 if"}},
        {table_owner::object_filter_owner, {}},
        {table_owner::oracle_lob_storage, {}},
        {table_owner::physical_attributes, {"371: simple 145", "371: simple 146", "371: simple 147"}},
        {table_owner::common_oracle_storage, {}},
        {table_owner::role_domain, {"1315: simple 1316", "1315: simple 1317", "1317: simple 1318"}},
        {table_owner::tablespace,
         {"1008: tablespace exclusive check", "1009: tablespace exclusive check", "1009: tablespace parts changed",
          "1039: tablespace exclusive table"}},
        {table_owner::relation_domain, {"198: simple 199"}},
        {table_owner::sqs_fulltext_index, {"731: simple 732"}},
        {table_owner::table,
         {"39: domain only", "371: remove organization children", "385: remove partition expression",
          "392: remove partition expression"}},
        {table_owner::table_or_view_domain, {"236: simple 867", "236: simple 866", "866: simple 867"}},
        {table_owner::type_user_properties, {"236: simple 853", "236: simple 857", "236: simple 858"}},
        {table_owner::filter,
         {"1162: simple 1163", "1163: simple 1164", "1163: simple 1166", "1163: exclusive local 1170",
          "1170: exclusive local 1163"}},
        {table_owner::view,
         {"39: domain only", "236: simple 593", "236: simple 594", "236: simple 595", "593: simple 594",
          "593: simple 595", "743: simple 614", "866: simple 905", "867: simple 906"}},
        {table_owner::trigger,
         {"171: remove update columns", "198: simple 199", "1393: row level", "1393: after", "1393: simple 199",
          "1393: simple 198"}},
    };
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(table_owner_count));
    std::size_t rules = 0;
    for (const expected_table& e : expected) {
        EXPECT_EQ(listing(dependencyRules(e.owner)), e.rules) << static_cast<int>(e.owner);
        rules += dependencyRules(e.owner).size();
    }
    EXPECT_EQ(rules, 58u);
}

TEST(DependencyTables, SimpleRulesNameTheirOwnersDecisions) {
    struct decision_case {
        table_owner owner;
        std::uint32_t trigger;
        decision_function decide;
        decision_function condition;
    };
    const decision_case cases[] = {
        {table_owner::attached_type, 1167, &decisions::NBXAttachedType::allowsPropToBeSet, nullptr},
        {table_owner::check_constraint, 567, &decisions::checkConstraintAllowsPropToBeSet, nullptr},
        {table_owner::db2_zos_database, 1042, &decisions::NBXDB2zOSDatabase::allowsPropToBeSet, nullptr},
        {table_owner::default_domain, 723, &decisions::NBXDefaultDomain::allowsPropToBeSet, nullptr},
        {table_owner::index_domain_base, 189, &decisions::indexDomainBaseAllowsPropToBeSet, nullptr},
        {table_owner::model_view_domain, 1036, &decisions::modelViewDomainAllowsPropToBeSet, nullptr},
        {table_owner::mview, 444, &decisions::mviewAllowsPropToBeSet, nullptr},
        {table_owner::mview_log, 304, &decisions::mviewLogAllowsPropToBeSet, nullptr},
        {table_owner::mysql_char_set_user, 620, &decisions::mySQLCharSetUserAllowsPropToBeSet,
         &decisions::isMySQLDatabaseModel},
        {table_owner::physical_attributes, 371, &decisions::physicalAttributesAllowsPropToBeSet, nullptr},
        {table_owner::role_domain, 1317, &decisions::roleDomainAllowsPropToBeSet, nullptr},
        {table_owner::relation_domain, 198, &decisions::relationDomainAllowsPropToBeSet, nullptr},
        {table_owner::sqs_fulltext_index, 731, &decisions::NBXSQSFulltextIndex::allowsPropToBeSet, nullptr},
        {table_owner::table_or_view_domain, 866, &decisions::typedTableAllowsPropToBeSet, nullptr},
        {table_owner::type_user_properties, 236, &decisions::NBXTypeUserProperties::allowsPropToBeSet, nullptr},
        {table_owner::filter, 1162, &decisions::filterAllowsPropToBeSet, nullptr},
        {table_owner::filter, 1163, &decisions::filterAllowsPropToBeSet, nullptr},
        {table_owner::view, 236, &decisions::viewAllowsPropToBeSet, nullptr},
        {table_owner::view, 593, &decisions::viewAllowsPropToBeSet, nullptr},
        {table_owner::view, 743, &decisions::viewAllowsPropToBeSet, nullptr},
        {table_owner::trigger, 1393, &decisions::triggerAllowsPropToBeSet, nullptr},
        {table_owner::trigger, 198, &decisions::triggerAllowsPropToBeSet, nullptr},
    };
    for (const decision_case& c : cases) {
        for (const rule* r : dependencyRules(c.owner).rules_of(c.trigger)) {
            const auto* simple = dynamic_cast<const simple_dependency_rule*>(r);
            if (simple == nullptr) continue;
            EXPECT_EQ(simple->decide(), c.decide) << static_cast<int>(c.owner);
            EXPECT_EQ(simple->condition(), c.condition) << static_cast<int>(c.owner);
        }
    }
}

TEST(DependencyTables, TheTablesAreBuiltOnceAndShared) {
    const rule_table& first = dependencyRules(table_owner::table);
    EXPECT_EQ(&first, &dependencyRules(table_owner::table));
    EXPECT_EQ(first.rules_of(371).front(), dependencyRules(table_owner::table).rules_of(371).front());
}

TEST(DependencyTables, EmptyTablesLetEveryChangePass) {
    nbx_test::scratch_model m;
    opf::object* o = m.create(nbx_test::type::table);
    for (const table_owner owner :
         {table_owner::object_filter_owner, table_owner::oracle_lob_storage, table_owner::common_oracle_storage}) {
        const rule_table& table = dependencyRules(owner);
        EXPECT_EQ(table.size(), 0u);
        for (const std::uint32_t property : {0u, 1u, 54u, 371u, 65535u}) EXPECT_TRUE(table.apply_rules(o, property));
        EXPECT_TRUE(table.check_rules(o, m.create(nbx_test::type::table)));
    }
}

}  // namespace
