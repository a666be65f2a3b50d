// What each general kind of dependency rule does to the dependent property
// when its trigger changes, on objects of the test meta model.

#include <gtest/gtest.h>

#include <memory>

#include "domain_test_framework.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "tables/property_dependency.h"

namespace {

namespace dep = nbx::NBXPropertyDependency;
namespace prop = nbx_test::prop;

constexpr std::uint32_t trigger = prop::width;      // Short
constexpr std::uint32_t dependent = prop::comment;  // String
constexpr std::uint32_t bool_dependent = prop::not_displayed;
constexpr std::uint32_t bool_trigger = prop::flagged;  // Boolean, default true

// The answer the decision functions of a test give.
bool allowed = true;
bool applies = true;
bool decide(opf::object*, std::uint32_t) { return allowed; }
bool condition(opf::object*, std::uint32_t) { return applies; }

class RuleKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
    void SetUp() override {
        allowed = true;
        applies = true;
    }
    // Runs the rule as a post-change hook does, inside a transaction; false rolls it back.
    bool run(const dep::rule& r, std::uint32_t changed) {
        opf::transaction_object t(m.get(), "Change");
        return r.apply(o, changed) && t.commit();
    }
    bool set(std::uint32_t id, const opf::abstract_property& v) { return m.set(o, id, v); }

    nbx_test::scratch_model m;
    opf::object* o = m.create(nbx_test::type::table);
};

struct simple_case {
    bool allowed;
    bool applies;
    bool keeps_value;
    bool marked;
};

TEST_F(RuleKinds, SimpleRuleAllowsOrBlocksTheDependentAsTheDecisionSays) {
    const simple_case cases[] = {
        {true, true, true, false},    // allowed: the value stays
        {false, true, false, true},   // not allowed: deleted and blocked from the template
        {false, false, true, false},  // the condition leaves the object alone
    };
    for (const simple_case& c : cases) {
        ASSERT_TRUE(set(dependent, opf::string_property("v")));
        allowed = c.allowed;
        applies = c.applies;
        EXPECT_TRUE(run(dep::simple_dependency_rule(dependent, &decide, &condition), trigger));
        EXPECT_EQ(o->has_local_property(dependent), c.keeps_value) << c.allowed << c.applies;
        EXPECT_EQ(o->is_not_inheritable(dependent), c.marked) << c.allowed << c.applies;
        allowed = true;
        applies = true;
        EXPECT_TRUE(run(dep::simple_dependency_rule(dependent, &decide, &condition), trigger));
        EXPECT_FALSE(o->is_not_inheritable(dependent)) << "allowed again: the mark goes";
    }
}

TEST_F(RuleKinds, BoolMustHaveValueSetsTheRequiredValueAndRefusesADifferentLocalOne) {
    const dep::bool_prop_must_have_value_rule rule(bool_dependent, false);
    ASSERT_FALSE(o->has_property(bool_dependent));
    EXPECT_TRUE(run(rule, trigger));
    EXPECT_TRUE(o->has_local_property(bool_dependent));
    EXPECT_FALSE(opf::value_of<bool>(*o, bool_dependent, true));
    ASSERT_TRUE(set(bool_dependent, opf::bool_property(true)));
    EXPECT_FALSE(run(rule, trigger));
    EXPECT_TRUE(opf::value_of<bool>(*o, bool_dependent, false)) << "refused: nothing changed";
}

TEST_F(RuleKinds, DeleteWhenChangeRemovesTheLocalValue) {
    ASSERT_TRUE(set(dependent, opf::string_property("v")));
    EXPECT_TRUE(run(dep::delete_when_change_dependency_rule(dependent), trigger));
    EXPECT_FALSE(o->has_local_property(dependent));
    EXPECT_TRUE(run(dep::delete_when_change_dependency_rule(dependent), trigger));  // nothing left to delete
}

TEST_F(RuleKinds, MutuallyExclusiveBlocksTheDependentWhileTheTriggerIsLocal) {
    const dep::mutually_exclusive_dependency_rule rule(dependent);
    ASSERT_TRUE(set(dependent, opf::string_property("v")));
    ASSERT_TRUE(set(trigger, opf::short_property(1)));
    EXPECT_TRUE(run(rule, trigger));
    EXPECT_FALSE(o->has_local_property(dependent));
    EXPECT_TRUE(o->is_not_inheritable(dependent));
    opf::transaction_object t(m.get(), "Delete");
    ASSERT_TRUE(o->delete_property(trigger));
    ASSERT_TRUE(t.commit());
    EXPECT_TRUE(run(rule, trigger));
    EXPECT_FALSE(o->is_not_inheritable(dependent));
}

TEST_F(RuleKinds, MutuallyExclusiveBoolBlocksOnlyForALocalTrue) {
    const dep::mutually_exclusive_bool_dependency_rule rule(dependent);
    const struct {
        bool set_local;
        bool value;
        bool blocked;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        opf::transaction_object t(m.get(), "Trigger");
        ASSERT_TRUE(c.set_local ? o->set_property(bool_trigger, opf::bool_property(c.value))
                                : o->delete_property(bool_trigger));
        ASSERT_TRUE(t.commit());
        ASSERT_TRUE(set(dependent, opf::string_property("v")) || o->is_not_inheritable(dependent));
        EXPECT_TRUE(run(rule, bool_trigger));
        EXPECT_EQ(o->is_not_inheritable(dependent), c.blocked) << c.set_local << c.value;
        EXPECT_EQ(o->has_local_property(dependent), !c.blocked) << c.set_local << c.value;
    }
}

TEST_F(RuleKinds, SimpleSingletonDeletesTheFirstChildOfItsTypeWhenNotAllowed) {
    opf::object* child = m.create(nbx_test::type::column, o);
    ASSERT_NE(child, nullptr);
    const dep::simple_singleton_dependency_rule rule(dependent, &decide, nullptr, nbx_test::type::column);
    EXPECT_TRUE(run(rule, trigger));
    EXPECT_EQ(child->state(), opf::state_normal);
    allowed = false;
    EXPECT_TRUE(run(rule, trigger));
    EXPECT_NE(child->state(), opf::state_normal);
    EXPECT_TRUE(run(rule, trigger));  // no such child left
}

TEST_F(RuleKinds, ARefusingRuleRollsBackTheTriggeringChange) {
    dep::rule_table table;
    table.add_rule(trigger, std::make_unique<dep::bool_prop_must_have_value_rule>(bool_dependent, false));
    ASSERT_TRUE(set(bool_dependent, opf::bool_property(true)));
    opf::transaction_object t(m.get(), "Change");
    ASSERT_TRUE(o->set_property(trigger, opf::short_property(3)));
    EXPECT_FALSE(table.apply_rules(o, trigger));
    t.rollback();
    EXPECT_FALSE(o->has_property(trigger));
}

}  // namespace
