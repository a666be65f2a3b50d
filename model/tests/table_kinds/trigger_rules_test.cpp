// The dependent properties of triggers: the update columns go with the last
// UPDATE event, a constraint trigger is a row-level AFTER trigger, and in
// PostgreSQL (8.2 and every later version) only constraint triggers may be
// deferrable and deferred.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;

constexpr std::uint32_t trigger_type = 169;
constexpr std::uint32_t triggering_event = 171;
constexpr std::uint32_t update_columns = 175;
constexpr std::uint32_t deferrable = 198;
constexpr std::uint32_t deferred = 199;
constexpr std::uint32_t trigger_level = 535;
constexpr std::uint32_t is_constraint = 1393;

constexpr std::int32_t statement_level = 1, row_level = 2;
constexpr std::int32_t before = 1, after = 2;

opf::vector_property events(const std::vector<std::string>& names) {
    opf::vector_property v;
    for (const std::string& n : names) v.push_back(new opf::string_property(n));
    return v;
}

// Refuses every change of one property of the object it observes.
class refusing_property_observer final : public opf::observer {
public:
    refusing_property_observer(opf::object* o, std::uint32_t property_id) : subject_(o), property_id_(property_id) {
        const bool attached = subject_->attach(this);
        (void)attached;
    }
    ~refusing_property_observer() override { subject_->detach(this); }
    refusing_property_observer(const refusing_property_observer&) = delete;
    refusing_property_observer& operator=(const refusing_property_observer&) = delete;

    bool notify(opf::subject&, const opf::message& msg) override {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        return change == nullptr || change->property_id() != property_id_;
    }

private:
    opf::subject* subject_;
    std::uint32_t property_id_;
};

class TriggerRules : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    opf::object* trigger = m.create(type::trigger, table, "TR");
};

TEST_F(TriggerRules, TheUpdateColumnsGoWithTheLastUpdateEvent) {
    struct event_case {
        std::vector<std::string> events;  // empty: 171 deleted
        bool columns_kept;
    };
    const event_case cases[] = {
        {{"INSERT", "UPDATE"}, true},
        {{"update"}, true},
        {{"INSERT", "DELETE"}, false},
        {{}, false},
    };
    for (const event_case& c : cases) {
        ASSERT_TRUE(m.set(trigger, triggering_event, events({"UPDATE", "DELETE"})));
        opf::vector_property columns;
        columns.push_back(new opf::reference_property(column));
        ASSERT_TRUE(m.set(trigger, update_columns, columns));
        if (c.events.empty()) {
            ASSERT_TRUE(trigger->delete_property(triggering_event));
        } else {
            ASSERT_TRUE(m.set(trigger, triggering_event, events(c.events)));
        }
        EXPECT_EQ(trigger->has_local_property(update_columns), c.columns_kept) << c.events.size();
    }
}

TEST_F(TriggerRules, AConstraintTriggerFiresAfterEachRow) {
    struct constraint_case {
        bool constraint;
        std::int32_t level_before;
        std::int32_t type_before;
        std::int32_t level_after;
        std::int32_t type_after;
    };
    const constraint_case cases[] = {
        {true, statement_level, before, row_level, after},
        {true, row_level, after, row_level, after},
        {false, statement_level, before, statement_level, before},
    };
    for (const constraint_case& c : cases) {
        ASSERT_TRUE(m.set(trigger, trigger_level, opf::int_property(c.level_before)));
        ASSERT_TRUE(m.set(trigger, trigger_type, opf::int_property(c.type_before)));
        ASSERT_TRUE(m.set(trigger, is_constraint, opf::bool_property(c.constraint)));
        EXPECT_EQ(NBXObject::intProp(trigger, trigger_level), c.level_after) << c.constraint;
        EXPECT_EQ(NBXObject::intProp(trigger, trigger_type), c.type_after) << c.constraint;
    }
    // Clearing the flag leaves the level and the type alone.
    ASSERT_TRUE(m.set(trigger, is_constraint, opf::bool_property(true)));
    ASSERT_TRUE(trigger->delete_property(is_constraint));
    EXPECT_EQ(NBXObject::intProp(trigger, trigger_level), row_level);
    EXPECT_EQ(NBXObject::intProp(trigger, trigger_type), after);
}

TEST_F(TriggerRules, InPostgreSQLOnlyConstraintTriggersDefer) {
    struct defer_case {
        std::uint32_t kind;
        std::uint32_t changed;  // cleared after both were set on a constraint trigger
        bool deferrable_kept;
        bool deferred_kept;
    };
    const defer_case cases[] = {
        {type::postgresql_8_2, is_constraint, false, false}, {type::postgresql_8_2, deferrable, false, false},
        {type::postgresql_8_3, is_constraint, false, false}, {type::postgresql_9_3, is_constraint, false, false},
        {type::sql_server_2012, deferrable, false, true},
    };
    for (const defer_case& c : cases) {
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(c.kind), nullptr);
        opf::object* t = model.create(type::trigger, model.create(type::table, nullptr, "T"), "TR");
        ASSERT_TRUE(model.set(t, is_constraint, opf::bool_property(true)));
        ASSERT_TRUE(model.set(t, deferrable, opf::bool_property(true)));
        ASSERT_TRUE(model.set(t, deferred, opf::bool_property(true)));
        ASSERT_TRUE(t->delete_property(c.changed));
        EXPECT_EQ(t->has_local_property(deferrable), c.deferrable_kept) << c.kind << " " << c.changed;
        EXPECT_EQ(t->has_local_property(deferred), c.deferred_kept) << c.kind << " " << c.changed;
        // Becoming a constraint trigger again lets them be inherited again.
        ASSERT_TRUE(model.set(t, is_constraint, opf::bool_property(true)));
        ASSERT_TRUE(model.set(t, deferrable, opf::bool_property(true)));
        EXPECT_FALSE(t->is_not_inheritable(deferrable)) << c.kind;
        EXPECT_FALSE(t->is_not_inheritable(deferred)) << c.kind;
    }
}

TEST_F(TriggerRules, ARefusedLevelChangeRefusesMakingTheTriggerAConstraint) {
    ASSERT_TRUE(m.set(trigger, trigger_level, opf::int_property(statement_level)));
    m.commit();
    refusing_property_observer refuse(trigger, trigger_level);
    opf::transaction_object edit(&m.model(), "Set Is Constraint");
    EXPECT_FALSE(trigger->set_property(is_constraint, opf::bool_property(true)));
    edit.rollback();
    EXPECT_FALSE(trigger->has_local_property(is_constraint));
    EXPECT_EQ(NBXObject::intProp(trigger, trigger_level), statement_level);
}

TEST_F(TriggerRules, OneUndoRestoresTheModelByteIdentical) {
    ASSERT_TRUE(m.set(trigger, triggering_event, events({"UPDATE"})));
    opf::vector_property columns;
    columns.push_back(new opf::reference_property(column));
    ASSERT_TRUE(m.set(trigger, update_columns, columns));
    m.commit();
    const std::string start = m.bytes();
    {
        opf::transaction_object edit(&m.model(), "Change Trigger");
        ASSERT_TRUE(trigger->set_property(is_constraint, opf::bool_property(true)));
        ASSERT_TRUE(trigger->set_property(triggering_event, events({"INSERT"})));
        ASSERT_TRUE(edit.commit());
    }
    ASSERT_NE(m.bytes(), start);
    m.model().undo();
    const std::string now = m.bytes();
    // The id counter (bytes 16 to 19) keeps counting; all else is as before.
    ASSERT_EQ(now.size(), start.size());
    EXPECT_EQ(now.substr(0, 16), start.substr(0, 16));
    EXPECT_EQ(now.substr(20), start.substr(20));
}

}  // namespace
