// Naming rules of older files: the rules for constraints and sequences that
// old lists lack, the older record form converted, and the merge of the
// rules with a new database's defaults.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model_test_support.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/unique_name_option.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;

constexpr std::uint32_t unique_name_options = 831;

std::vector<NBXUniqueNameOption> rulesOf(const opf::object* root) {
    std::vector<NBXUniqueNameOption> rules;
    const opf::value_ref list = root->read_property(unique_name_options);
    if (const opf::vector_property* vector = list.as_vector())
        for (std::size_t i = 0; i < vector->size(); ++i)
            if (const auto* rule = dynamic_cast<const unique_name_option_property*>(vector->element_at(i)))
                rules.push_back(rule->value());
    return rules;
}

std::vector<std::uint32_t> typesOf(const std::vector<NBXUniqueNameOption>& rules, std::size_t from) {
    std::vector<std::uint32_t> types;
    for (std::size_t i = from; i < rules.size(); ++i) types.push_back(rules[i].objectType);
    return types;
}

// Old lists get asking rules for keys, relations and check constraints,
// and for REF relations on Oracle.
TEST(NameRuleUpgrade, ConstraintRulesAreAppended) {
    // (A SQL Server model gets its sequence template as any model of its
    // kind does, whatever the upgrade: MySQL has no sequences at all.)
    for (const std::uint32_t kind : {meta_type::oracle_11g, meta_type::mysql_5_0}) {
        object_test_model t;
        ASSERT_NE(t.useDatabase(kind), nullptr);
        t.commit();
        const std::size_t before = rulesOf(t.root()).size();
        const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 2, 0, true);
        ASSERT_NE(read.model, nullptr);
        const std::vector<NBXUniqueNameOption> rules = rulesOf(read.model->as_object());
        std::vector<std::uint32_t> expected = {meta_type::key_constraint, meta_type::relation,
                                               meta_type::table_check_constraint, meta_type::column_check_constraint};
        if (kind == meta_type::oracle_11g) {
            expected.push_back(77);  // REF Relation
            expected.push_back(meta_type::sequence);
        }
        EXPECT_EQ(typesOf(rules, before), expected) << kind;
        for (std::size_t i = before; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].option, NBXUniqueNameOption::Ask);
            EXPECT_EQ(rules[i].maxLength, NBXDatabase::maximumNameLength(kind, 0));
            EXPECT_FALSE(rules[i].global || rules[i].perSchema || rules[i].optionFixed);
        }
    }
}

// Where the database has sequences, the sequence rule governs sequences and
// the model gets its default sequence template; elsewhere nothing changes.
TEST(NameRuleUpgrade, TheSequenceRuleLandsOnSequences) {
    constexpr std::uint32_t default_sequence_template = 654;
    // (A SQL Server model gets its sequence template as any model of its
    // kind does, whatever the upgrade: MySQL has no sequences at all.)
    for (const std::uint32_t kind : {meta_type::oracle_11g, meta_type::mysql_5_0}) {
        object_test_model t;
        ASSERT_NE(t.useDatabase(kind), nullptr);
        t.commit();
        if (opf::object* old_template = opf::value_of<opf::object*>(*t.root(), default_sequence_template, nullptr))
            nbx_test::deleteOldObject(old_template);
        const std::size_t before = rulesOf(t.root()).size();
        const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 2, 1, false);
        ASSERT_NE(read.model, nullptr);
        const opf::object* root = read.model->as_object();
        const std::vector<NBXUniqueNameOption> rules = rulesOf(root);
        const opf::object* sequence_template = opf::value_of<opf::object*>(*root, default_sequence_template, nullptr);
        if (kind == meta_type::oracle_11g) {
            EXPECT_EQ(typesOf(rules, before), std::vector<std::uint32_t>{meta_type::sequence});
            ASSERT_NE(sequence_template, nullptr);
            EXPECT_EQ(sequence_template->type(), meta_type::sequence_template);
            EXPECT_TRUE(opf::value_of<bool>(*sequence_template, 471, false));
        } else {
            EXPECT_EQ(rules.size(), before);
            EXPECT_EQ(sequence_template, nullptr);
        }
    }
}

// The older record form becomes the current one; only triggers' names are
// unique across the model; a missing record reads as the default one.
TEST(NameRuleUpgrade, OlderRecordsAreConverted) {
    object_test_model t;
    t.commit();
    NBXUniqueNameOption_Obsolete trigger;
    trigger.objectType = meta_type::trigger;
    trigger.option = NBXUniqueNameOption::Disallow;
    trigger.perSchema = true;
    trigger.maxLength = 30;
    trigger.lengthFixed = true;
    NBXUniqueNameOption_Obsolete table;
    table.objectType = meta_type::table;
    table.option = NBXUniqueNameOption::AutoRename;
    opf::vector_property old_rules;
    old_rules.push_back(new unique_name_option_obsolete_property(trigger));
    old_rules.push_back(new unique_name_option_obsolete_property(table));
    nbx_test::storeOldValue(t.root(), 305, old_rules);
    nbx_test::removeValue(t.root(), unique_name_options);
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 3, 29, true);
    ASSERT_NE(read.model, nullptr);
    const opf::object* root = read.model->as_object();
    EXPECT_FALSE(root->has_property(305));
    NBXUniqueNameOption converted_trigger{
        meta_type::trigger, NBXUniqueNameOption::Disallow, true, 30, false, false, true, true};
    NBXUniqueNameOption converted_table;
    converted_table.objectType = meta_type::table;
    converted_table.option = NBXUniqueNameOption::AutoRename;
    EXPECT_EQ(rulesOf(root), (std::vector<NBXUniqueNameOption>{converted_trigger, converted_table}));
}

NBXUniqueNameOption defaultRule(std::uint32_t kind, std::uint32_t type) {
    std::vector<NBXUniqueNameOption> defaults;
    NBXDatabase::defaultUniqueNameOptions(kind, defaults);
    for (const NBXUniqueNameOption& rule : defaults)
        if (rule.objectType == type) return rule;
    ADD_FAILURE() << "no default rule for " << type;
    return {};
}

// A rule left at the old database's default takes the new one's; one the
// user changed keeps the user's value, its length cut to the new maximum;
// the list holds the new database's types only.
TEST(NameRuleMerge, UserChangesSurviveADatabaseChange) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
    t.commit();
    std::vector<NBXUniqueNameOption> rules = rulesOf(t.root());
    ASSERT_FALSE(rules.empty());
    const NBXUniqueNameOption table_default = defaultRule(meta_type::sql_server_2012, meta_type::table);
    NBXUniqueNameOption changed_table = table_default;
    changed_table.option =
        table_default.option == NBXUniqueNameOption::Allow ? NBXUniqueNameOption::Disallow : NBXUniqueNameOption::Allow;
    changed_table.maxLength = 200;  // longer than Oracle names may be
    NBXUniqueNameOption stray;
    stray.objectType = 999999;  // a type no database names
    opf::vector_property list;
    for (const NBXUniqueNameOption& rule : rules)
        list.push_back(new unique_name_option_property(rule.objectType == meta_type::table ? changed_table : rule));
    list.push_back(new unique_name_option_property(stray));
    t.begin();
    ASSERT_TRUE(t.root()->set_property(unique_name_options, list));
    ASSERT_TRUE(NBXModel::mergeUniqueNameOptions(&t.model(), meta_type::oracle_11g, meta_type::sql_server_2012));
    t.commit();

    std::vector<NBXUniqueNameOption> oracle_defaults;
    NBXDatabase::defaultUniqueNameOptions(meta_type::oracle_11g, oracle_defaults);
    const std::vector<NBXUniqueNameOption> merged = rulesOf(t.root());
    ASSERT_EQ(merged.size(), oracle_defaults.size());
    const std::int32_t longest = NBXDatabase::maximumNameLength(meta_type::oracle_11g, 0);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        ASSERT_EQ(merged[i].objectType, oracle_defaults[i].objectType);
        if (merged[i].objectType != meta_type::table) {
            EXPECT_EQ(merged[i], oracle_defaults[i]) << merged[i].objectType;
            continue;
        }
        EXPECT_EQ(merged[i].option, changed_table.option) << "the user's choice";
        EXPECT_EQ(merged[i].maxLength, std::min(200, longest));
        EXPECT_EQ(merged[i].global, oracle_defaults[i].global);
    }
}

// The change of database itself carries the rules over the same way.
TEST(NameRuleMerge, AChangeOfDatabaseKeepsTheUsersRule) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
    t.commit();
    const NBXUniqueNameOption table_default = defaultRule(meta_type::sql_server_2012, meta_type::table);
    const std::int32_t users_option =
        table_default.option == NBXUniqueNameOption::Allow ? NBXUniqueNameOption::Disallow : NBXUniqueNameOption::Allow;
    opf::vector_property list;
    for (NBXUniqueNameOption rule : rulesOf(t.root())) {
        if (rule.objectType == meta_type::table) rule.option = users_option;
        list.push_back(new unique_name_option_property(rule));
    }
    t.begin();
    ASSERT_TRUE(t.root()->set_property(unique_name_options, list));
    t.commit();
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    t.commit();
    std::vector<NBXUniqueNameOption> oracle_defaults;
    NBXDatabase::defaultUniqueNameOptions(meta_type::oracle_11g, oracle_defaults);
    const std::vector<NBXUniqueNameOption> merged = rulesOf(t.root());
    ASSERT_EQ(merged.size(), oracle_defaults.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (merged[i].objectType == meta_type::table)
            EXPECT_EQ(merged[i].option, users_option) << "the user's choice";
        else
            EXPECT_EQ(merged[i], oracle_defaults[i]) << merged[i].objectType;
    }
}

}  // namespace
}  // namespace nbx
