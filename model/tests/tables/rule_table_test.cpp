// The rule table: the order in which it runs and asks its rules, where it
// stops, and that it deletes each rule it owns once.

#include "tables/property_dependency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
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

}  // namespace
