// The rule table: the order in which it runs and asks its rules, where it
// stops, and that it deletes each rule it owns once.

#include "tables/property_dependency.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXPropertyDependency::rule;
using nbx::NBXPropertyDependency::rule_table;

// Notes each call in a shared log and answers as told; counts the rules alive.
class recording_rule final : public rule {
public:
    recording_rule(std::string name, std::vector<std::string>& log, bool answer = true)
        : name_(std::move(name)), log_(log), answer_(answer) {
        ++alive;
    }
    ~recording_rule() override { --alive; }
    bool apply(opf::object*, std::uint32_t trigger) const override {
        log_.push_back(name_ + " applied for " + std::to_string(trigger));
        return answer_;
    }
    bool check(opf::object*, std::uint32_t trigger, opf::object*) const override {
        log_.push_back(name_ + " checked for " + std::to_string(trigger));
        return answer_;
    }

    static inline int alive = 0;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool answer_;
};

class RuleTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
    void add(std::uint32_t trigger, const std::string& name, bool answer = true) {
        table.add_rule(trigger, std::make_unique<recording_rule>(name, log, answer));
    }

    std::vector<std::string> log;
    rule_table table;
    nbx_test::scratch_model m;
    opf::object* o = m.create(nbx_test::type::table);
};

TEST_F(RuleTable, RulesOfOneTriggerRunInTheOrderAdded) {
    add(236, "first");
    add(9, "other");
    add(236, "second");
    ASSERT_TRUE(table.apply_rules(o, 236));
    EXPECT_EQ(log, (std::vector<std::string>{"first applied for 236", "second applied for 236"}));
    log.clear();
    EXPECT_TRUE(table.apply_rules(o, 1));  // no rule: nothing to refuse
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(table.triggers(), (std::vector<std::uint32_t>{9, 236}));
}

TEST_F(RuleTable, TriggersOnEitherSideOfAWordOfTheTriggerBitsFindTheirRulesAndNoOthers) {
    for (const std::uint32_t trigger : {0u, 63u, 64u, 127u, 128u, 1403u}) add(trigger, std::to_string(trigger));
    for (const std::uint32_t asked : {0u, 1u, 62u, 63u, 64u, 65u, 127u, 128u, 129u, 1402u, 1403u, 1404u, 5000u}) {
        log.clear();
        ASSERT_TRUE(table.apply_rules(o, asked));
        const bool has_rule = asked == 0 || asked == 63 || asked == 64 || asked == 127 || asked == 128 || asked == 1403;
        EXPECT_EQ(log, has_rule
                           ? std::vector<std::string>{std::to_string(asked) + " applied for " + std::to_string(asked)}
                           : std::vector<std::string>{})
            << asked;
        EXPECT_EQ(table.rules_of(asked).size(), has_rule ? 1u : 0u) << asked;
    }
}

TEST_F(RuleTable, TheFirstRefusalStopsTheRun) {
    add(5, "refuses", false);
    add(5, "never asked");
    EXPECT_FALSE(table.apply_rules(o, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"refuses applied for 5"}));
}

TEST_F(RuleTable, EveryRuleIsAskedAboutATemplateInTriggerOrder) {
    add(20, "late");
    add(10, "early");
    add(10, "early too");
    opf::object* new_template = m.create(nbx_test::type::table);
    EXPECT_TRUE(table.check_rules(o, new_template));
    EXPECT_EQ(log,
              (std::vector<std::string>{"early checked for 10", "early too checked for 10", "late checked for 20"}));
    log.clear();
    add(15, "refuses", false);
    EXPECT_FALSE(table.check_rules(o, new_template));
    EXPECT_EQ(log.back(), "refuses checked for 15");
    EXPECT_EQ(log.size(), 3u);
}

// Hears the deletion of a table before it is done and runs the test's table
// then, while the object is being deleted.
class run_table_on_pre_delete final : public opf::obj_pre_delete_semantic {
public:
    int id() const override { return 9901; }
    bool do_it(opf::object* o) override {
        if (table != nullptr) {
            ran = true;
            answer = table->apply_rules(o, 5);
        }
        return true;
    }
    static inline bool ran = false;
    static inline const rule_table* table = nullptr;
    static inline bool answer = false;
};

TEST_F(RuleTable, AnObjectBeingDeletedRunsNoRule) {
    add(5, "refuses", false);
    static const bool hooked = opf::framework::instance()
                                   .meta_model()
                                   .meta_object(nbx_test::type::table)
                                   ->add_semantic(new run_table_on_pre_delete);
    ASSERT_TRUE(hooked);
    opf::object* doomed = m.create(nbx_test::type::table);  // made with the hook in place
    run_table_on_pre_delete::table = &table;
    opf::transaction_object t(m.get(), "Delete");
    EXPECT_TRUE(opf::framework::instance().delete_object(doomed));
    run_table_on_pre_delete::table = nullptr;
    EXPECT_TRUE(run_table_on_pre_delete::ran);
    EXPECT_TRUE(run_table_on_pre_delete::answer);
    EXPECT_TRUE(log.empty());
}

TEST_F(RuleTable, ATableDeletesEachOfItsRulesOnce) {
    {
        rule_table owner;
        owner.add_rule(1, std::make_unique<recording_rule>("a", log));
        owner.add_rule(1, std::make_unique<recording_rule>("b", log));
        owner.add_rule(2, std::make_unique<recording_rule>("c", log));
        EXPECT_EQ(recording_rule::alive, 3);
        rule_table moved = std::move(owner);
        EXPECT_EQ(recording_rule::alive, 3);
        EXPECT_EQ(moved.size(), 3u);
    }
    EXPECT_EQ(recording_rule::alive, 0);
}

// The run after a mark is lifted again: skipped only when the rules would
// see the very state their run after the mark left, and run in every other
// case. The table's comment is the trigger; no hook of a table records a
// change when it is marked or unmarked.
constexpr std::uint32_t marked_trigger = 39;
constexpr std::uint32_t table_name = 1;

struct lift_case {
    const char* what;
    std::function<bool(opf::object* o, opf::object* other)> before_mark;  // before the mark is set
    std::function<bool(opf::object* o, opf::object* other)> between;      // after the rules ran for the mark
    bool runs_again;
    bool announced = true;                                                // the lift told of before it is made
    std::function<bool(opf::object* o, opf::object* other)> after_announcing = nullptr;
};

const lift_case lifts[] = {
    {"nothing in between", nullptr, nullptr, false},
    {"the object renamed in between", nullptr,
     [](opf::object* o, opf::object*) { return o->set_property(table_name, opf::string_property("Renamed")); }, true},
    {"another object renamed in between", nullptr,
     [](opf::object*, opf::object* other) { return other->set_property(table_name, opf::string_property("Other")); },
     true},
    {"the lift lets the property inherit another value",
     [](opf::object* o, opf::object* other) {
         return other->set_property(marked_trigger, opf::string_property("from the template")) &&
                o->add_inherits_from(other);
     },
     nullptr, true},
    {"the lift lets the property inherit the value it read while marked",
     [](opf::object* o, opf::object* other) { return o->add_inherits_from(other); }, nullptr, false},
    {"another property marked in between", nullptr,
     [](opf::object* o, opf::object*) { return o->set_not_inheritable(2, true); }, true},
    {"a lift nobody announced", nullptr, nullptr, true, false},
    {"the object renamed between the announcement and the lift", nullptr, nullptr, true, true,
     [](opf::object* o, opf::object*) { return o->set_property(table_name, opf::string_property("Late")); }},
    {"another property marked between the announcement and the lift", nullptr, nullptr, true, true,
     [](opf::object* o, opf::object*) { return o->set_not_inheritable(2, true); }},
};

TEST_F(RuleTable, ALiftOfTheMarkItsRulesJustSawRunsThemOnlyIfAnythingChanged) {
    for (const lift_case& c : lifts) {
        rule_table rules;
        rules.add_rule(marked_trigger, std::make_unique<recording_rule>("rule", log));
        opf::object* object = m.create(nbx_test::type::table);
        opf::object* other = m.create(nbx_test::type::table);
        log.clear();
        opf::transaction_object t(m.get(), "Marks");
        if (c.before_mark) {
            ASSERT_TRUE(c.before_mark(object, other)) << c.what;
        }
        ASSERT_TRUE(object->set_not_inheritable(marked_trigger, true)) << c.what;
        ASSERT_TRUE(rules.apply_rules_after_mark(object, marked_trigger, true)) << c.what;
        ASSERT_EQ(log.size(), 1u) << c.what;
        if (c.between) {
            ASSERT_TRUE(c.between(object, other)) << c.what;
        }
        if (c.announced) nbx::NBXPropertyDependency::liftingMark(object, marked_trigger);
        if (c.after_announcing) {
            ASSERT_TRUE(c.after_announcing(object, other)) << c.what;
        }
        ASSERT_TRUE(object->set_not_inheritable(marked_trigger, false)) << c.what;
        ASSERT_TRUE(rules.apply_rules_after_mark(object, marked_trigger, false)) << c.what;
        EXPECT_EQ(log.size(), c.runs_again ? 2u : 1u) << c.what;
        // What was skipped is forgotten: the next lift runs the rules.
        ASSERT_TRUE(object->set_not_inheritable(marked_trigger, true)) << c.what;
        ASSERT_TRUE(object->set_not_inheritable(marked_trigger, false)) << c.what;
        log.clear();
        ASSERT_TRUE(rules.apply_rules_after_mark(object, marked_trigger, false)) << c.what;
        EXPECT_EQ(log.size(), 1u) << c.what;
        EXPECT_TRUE(t.commit()) << c.what;
    }
}

TEST_F(RuleTable, EveryMarkSetAndEveryOtherLiftRunsTheRules) {
    add(marked_trigger, "rule");
    opf::object* other = m.create(nbx_test::type::table);
    opf::transaction_object t(m.get(), "Marks");
    ASSERT_TRUE(o->set_not_inheritable(marked_trigger, true));
    ASSERT_TRUE(table.apply_rules_after_mark(o, marked_trigger, true));
    ASSERT_TRUE(table.apply_rules_after_mark(o, marked_trigger, true));
    EXPECT_EQ(log.size(), 2u) << "a mark set runs the rules each time";
    // The lift of another object's mark, with nothing else changed.
    ASSERT_TRUE(other->set_not_inheritable(marked_trigger, false) && other->set_not_inheritable(marked_trigger, true));
    log.clear();
    ASSERT_TRUE(table.apply_rules_after_mark(o, marked_trigger, true));
    nbx::NBXPropertyDependency::liftingMark(other, marked_trigger);
    ASSERT_TRUE(other->set_not_inheritable(marked_trigger, false));
    ASSERT_TRUE(table.apply_rules_after_mark(other, marked_trigger, false));
    EXPECT_EQ(log.size(), 2u) << "another object's lift";
    // A trigger without rules runs nothing either way.
    log.clear();
    ASSERT_TRUE(table.apply_rules_after_mark(o, 2, true));
    ASSERT_TRUE(table.apply_rules_after_mark(o, 2, false));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t.commit());
}

}  // namespace

// A simple rule asked about a new template lifts its property's mark
// exactly when the rule applies to the object, the object holds no value of
// the trigger of its own, the property is marked, and the new template
// allows it; the template is asked only then. The questions come in the
// order that spares most of them, so every combination is tried.
namespace simple_check {

constexpr std::uint32_t trigger = 39;   // the table's comment
constexpr std::uint32_t dependent = 2;  // its definition
bool condition_holds = false;
bool template_allows = false;
int templates_asked = 0;

bool condition(opf::object*, std::uint32_t) { return condition_holds; }
bool decide(opf::object*, std::uint32_t) {
    ++templates_asked;
    return template_allows;
}

}  // namespace simple_check

TEST_F(RuleTable, ASimpleRuleLiftsABlockForANewTemplateExactlyWhenEveryConditionHolds) {
    using nbx::NBXPropertyDependency::simple_dependency_rule;
    namespace sc = simple_check;
    const simple_dependency_rule rule(sc::dependent, &sc::decide, &sc::condition);
    opf::object* new_template = m.create(nbx_test::type::table);
    int lifted = 0;
    for (int bits = 0; bits < 32; ++bits) {
        const bool applies = (bits & 1) != 0;
        const bool local_trigger = (bits & 2) != 0;
        const bool marked = (bits & 4) != 0;
        const bool with_template = (bits & 8) != 0;
        const bool allows = (bits & 16) != 0;
        opf::object* object = m.create(nbx_test::type::table);
        opf::transaction_object t(m.get(), "Check");
        if (local_trigger) {
            ASSERT_TRUE(object->set_property(sc::trigger, opf::string_property("own")));
        }
        if (marked) {
            ASSERT_TRUE(object->set_not_inheritable(sc::dependent, true));
        }
        sc::condition_holds = applies;
        sc::template_allows = allows;
        sc::templates_asked = 0;
        const bool asks = applies && !local_trigger && marked && with_template;
        EXPECT_TRUE(rule.check(object, sc::trigger, with_template ? new_template : nullptr)) << bits;
        EXPECT_EQ(sc::templates_asked, asks ? 1 : 0) << bits;
        EXPECT_EQ(object->is_not_inheritable(sc::dependent), marked && !(asks && allows)) << bits;
        lifted += marked && !object->is_not_inheritable(sc::dependent) ? 1 : 0;
        t.rollback();
    }
    EXPECT_EQ(lifted, 1);
}

// A table asks a rule about a new template only where its check can act: a
// simple rule of an object with a mark (of its dependent or another
// property), never one of an object without marks; a rule that may act on
// anything, always; a rule without a check, never. Whatever a table skips,
// the object ends as asking every rule in turn would leave it.
TEST_F(RuleTable, ATableAsksAboutATemplateOnlyTheRulesThatCanActOnTheObject) {
    using nbx::NBXPropertyDependency::delete_when_change_dependency_rule;
    using nbx::NBXPropertyDependency::simple_dependency_rule;
    namespace sc = simple_check;
    constexpr std::uint32_t other_property = 54;
    struct marks_case {
        const char* what;
        bool dependent_marked;
        bool other_marked;
        bool lifted;
    };
    const marks_case cases[] = {
        {"no mark", false, false, false},
        {"the dependent marked", true, false, true},
        {"another property marked", false, true, false},
        {"both marked", true, true, true},
    };
    rule_table rules;
    rules.add_rule(sc::trigger, std::make_unique<simple_dependency_rule>(sc::dependent, &sc::decide));
    rules.add_rule(sc::trigger, std::make_unique<delete_when_change_dependency_rule>(sc::dependent));
    rules.add_rule(sc::trigger, std::make_unique<recording_rule>("anything", log));
    opf::object* new_template = m.create(nbx_test::type::table);
    for (const marks_case& c : cases) {
        opf::object* object = m.create(nbx_test::type::table);
        opf::transaction_object t(m.get(), "Check");
        ASSERT_TRUE(object->set_property(sc::dependent, opf::string_property("kept")));
        if (c.dependent_marked) {
            ASSERT_TRUE(object->set_not_inheritable(sc::dependent, true)) << c.what;
        }
        if (c.other_marked) {
            ASSERT_TRUE(object->set_not_inheritable(other_property, true)) << c.what;
        }
        sc::template_allows = true;
        sc::templates_asked = 0;
        log.clear();
        EXPECT_TRUE(rules.check_rules(object, new_template)) << c.what;
        EXPECT_EQ(sc::templates_asked, c.dependent_marked ? 1 : 0) << c.what;
        EXPECT_EQ(log, (std::vector<std::string>{"anything checked for " + std::to_string(sc::trigger)})) << c.what;
        EXPECT_EQ(object->is_not_inheritable(sc::dependent), c.dependent_marked && !c.lifted) << c.what;
        EXPECT_EQ(object->is_not_inheritable(other_property), c.other_marked) << c.what;
        EXPECT_TRUE(object->has_local_property(sc::dependent)) << c.what << ": a check deletes nothing";
        t.rollback();
    }
}
