// The rule tables find a trigger's rules through an index by trigger id:
// for every table the domain builds, the index must answer what a walk over
// all the table's rules answers, for every id up to past its largest
// trigger and for ids far beyond.

#include "tables/property_dependency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain_rules.h"
#include "hooks/columns/column_rules.h"
#include "hooks/database_objects/routine_rules.h"
#include "hooks/database_objects/type_rules.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_rules.h"
#include "hooks/tables/table_domain_rules.h"
#include "hooks/tables/table_or_mview_rules.h"
#include "hooks/views/view.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "tables/dependency_tables.h"

namespace {

using nbx::NBXPropertyDependency::rule;
using nbx::NBXPropertyDependency::rule_table;

// The rules of the trigger as a walk over every rule of the table finds them.
std::vector<const rule*> walked_rules_of(const rule_table& table, std::uint32_t trigger) {
    std::vector<const rule*> found;
    table.for_each_rule([&](std::uint32_t t, const rule& r) {
        if (t == trigger) found.push_back(&r);
    });
    return found;
}

std::uint32_t largest_trigger(const rule_table& table) {
    std::uint32_t largest = 0;
    table.for_each_rule([&](std::uint32_t t, const rule&) { largest = std::max(largest, t); });
    return largest;
}

// Every id up to past the largest trigger (or past the end of the index,
// for a table with triggers far above it), ids far beyond, and each trigger
// of the table.
std::set<std::uint32_t> asked_ids(const rule_table& table) {
    std::set<std::uint32_t> asked;
    const std::uint64_t dense_end = std::min<std::uint64_t>(largest_trigger(table), 1u << 16) + 65;
    for (std::uint64_t id = 0; id <= dense_end; ++id) asked.insert(static_cast<std::uint32_t>(id));
    for (const std::uint32_t far :
         {1u << 20, std::numeric_limits<std::uint32_t>::max() - 1, std::numeric_limits<std::uint32_t>::max()})
        asked.insert(far);
    table.for_each_rule([&](std::uint32_t t, const rule&) { asked.insert(t); });
    return asked;
}

void expect_index_answers_as_walk(const rule_table& table, const std::string& name) {
    std::size_t rules_found = 0;
    for (const std::uint32_t id : asked_ids(table)) {
        const std::vector<const rule*> indexed = table.rules_of(id);
        ASSERT_EQ(indexed, walked_rules_of(table, id)) << name << ", trigger " << id;
        rules_found += indexed.size();
    }
    EXPECT_EQ(rules_found, table.size()) << name;
}

struct named_table {
    std::string name;
    std::function<const rule_table&()> table;
};

std::vector<named_table> domain_tables() {
    using nbx::tables::table_owner;
    std::vector<named_table> tables;
    for (int owner = 0; owner < nbx::tables::table_owner_count; ++owner)
        tables.push_back({"owner " + std::to_string(owner), [owner]() -> const rule_table& {
                              return nbx::tables::dependencyRules(static_cast<table_owner>(owner));
                          }});
    tables.push_back({"column", nbx::columns::columnRules});
    tables.push_back({"column template", nbx::columns::columnDomainRules});
    tables.push_back({"column check constraint", nbx::columns::columnCheckConstraintRules});
    tables.push_back({"table template", nbx::tables::tableDomainRules});
    tables.push_back({"table or mview", nbx::tables::tableOrMViewRules});
    tables.push_back({"view", nbx::views::NBXView::viewRuleTable});
    tables.push_back({"index", nbx::keys::index_rules::indexRuleTable});
    tables.push_back({"index template", nbx::keys::NBXIndexDomain::indexTemplateRuleTable});
    tables.push_back({"routine", nbx::database_objects::routine_rules::sharedRules});
    tables.push_back({"function", nbx::database_objects::routine_rules::functionRules});
    tables.push_back({"procedure", nbx::database_objects::routine_rules::procedureRules});
    tables.push_back({"type", nbx::database_objects::typeRules});
    tables.push_back({"type user", nbx::database_objects::typeUserRules});
    return tables;
}

TEST(RuleTableIndex, EveryDomainTableFindsByIndexWhatAWalkFinds) {
    nbx_test::ensure_domain_framework();
    for (const named_table& entry : domain_tables()) expect_index_answers_as_walk(entry.table(), entry.name);
}

class counted_rule final : public rule {
public:
    bool apply(opf::object*, std::uint32_t) const override { return true; }
};

struct trigger_case {
    std::string name;
    std::vector<std::uint32_t> triggers;  // in the order added
};

std::vector<trigger_case> trigger_cases() {
    return {
        {"no rules", {}},
        {"trigger 0 alone", {0}},
        {"one trigger, several rules", {236, 236, 236}},
        {"added out of order", {1403, 9, 236, 9, 0, 1403}},
        {"the last indexed id", {(1u << 16) - 1, 5}},
        {"past the index only", {1u << 16, (1u << 16) + 7, 1u << 16}},
        {"on both sides of the index's end", {(1u << 16) - 1, 1u << 16, 3, 1u << 24}},
        {"the largest id", {std::numeric_limits<std::uint32_t>::max(), 0}},
    };
}

TEST(RuleTableIndex, TriggersOfEveryRangeAreFoundInTheOrderAdded) {
    for (const trigger_case& c : trigger_cases()) {
        rule_table table;
        for (const std::uint32_t trigger : c.triggers) table.add_rule(trigger, std::make_unique<counted_rule>());
        expect_index_answers_as_walk(table, c.name);
        for (const std::uint32_t trigger : c.triggers)
            EXPECT_FALSE(table.rules_of(trigger).empty()) << c.name << ", trigger " << trigger;
    }
}

// The rules a change runs, in the order run.
std::vector<const rule*> rules_run_in_order;

class run_order_rule final : public rule {
public:
    bool apply(opf::object*, std::uint32_t) const override {
        rules_run_in_order.push_back(this);
        return true;
    }
};

// A change of a property without rules is answered before any rule runs,
// from the index alone: every id, on either side of the index's end, runs
// exactly the rules of its trigger, in order.
TEST(RuleTableIndex, AChangeRunsExactlyTheRulesOfItsTrigger) {
    nbx_test::ensure_domain_framework();
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    for (const trigger_case& c : trigger_cases()) {
        rule_table table;
        for (const std::uint32_t trigger : c.triggers) table.add_rule(trigger, std::make_unique<run_order_rule>());
        for (const std::uint32_t id : asked_ids(table)) {
            rules_run_in_order.clear();
            ASSERT_TRUE(table.apply_rules(root, id)) << c.name << ", trigger " << id;
            ASSERT_EQ(rules_run_in_order, table.rules_of(id)) << c.name << ", trigger " << id;
        }
    }
    rules_run_in_order.clear();
    EXPECT_TRUE(opf::framework::instance().delete_object(root));
}

}  // namespace
