// The edits behind the trigger page on models of their own: the UPDATE OF
// columns added, removed and moved in order, each one transaction of the
// trigger's own model even when a newer model is open; moves past either end
// and refused edits change nothing; no events delete the property; an event
// the list does not offer is listed after the offered ones and kept.

#include <gtest/gtest.h>

#include <algorithm>

#include "domain_framework.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "triggers/trigger_edits.h"

namespace qm::pages::triggers {
namespace {

// Refuses every change of one property.
class Veto : public opf::observer {
public:
    explicit Veto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

class TriggerEdits : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        root_ = nbx_test::new_model_root();
        ASSERT_NE(root_, nullptr);
        opf::transaction_object made(root_->model(), "Table");
        table_ = opf::framework::instance().create_object(nbx::meta_type::table, root_);
        ASSERT_NE(table_, nullptr);
        for (const char* name : {"A", "B", "C"}) {
            opf::object* c = opf::framework::instance().create_object(nbx::meta_type::column, table_);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->set_property(1, opf::string_property(name)));
            columns_.push_back(c);
        }
        trigger_ = opf::framework::instance().create_object(nbx::meta_type::trigger, table_);
        ASSERT_NE(trigger_, nullptr);
        ASSERT_TRUE(made.commit());
        ASSERT_TRUE(setTriggeringEvents(trigger_, {"UPDATE"}));
        for (opf::object* c : columns_) ASSERT_TRUE(addUpdateColumn(trigger_, c));
    }
    void TearDown() override {
        for (opf::object* root : {root_, other_})
            if (root != nullptr) (void)opf::framework::instance().delete_object(root);
    }
    std::string order() const {
        std::string out;
        for (const opf::object* c : updateColumns(trigger_)) out += opf::object_name(c);
        return out;
    }
    std::string lastUndo(const opf::model* m) const {
        opf::transaction_names names;
        m->undo_names(names, 1);
        return names.empty() ? "" : names.front().second;
    }

    opf::object* root_ = nullptr;
    opf::object* other_ = nullptr;  // a second model, opened after the trigger's
    opf::object* table_ = nullptr;
    opf::object* trigger_ = nullptr;
    std::vector<opf::object*> columns_;
};

// A move of one column, the order after it and the transaction it made
// (empty: refused, nothing changed).
struct MoveCase {
    const char* column;
    int step;
    const char* order;
    const char* transaction;
};
const MoveCase kMoves[] = {
    {"B", -1, "BAC", "Move Update Column Up"},
    {"B", 1, "ACB", "Move Update Column Down"},
    {"A", -1, "ABC", ""},
    {"C", 1, "ABC", ""},
    {"C", -1, "ACB", "Move Update Column Up"},
    {"A", 2, "ABC", ""},
};

TEST_F(TriggerEdits, AMoveActsOnTheTriggersOwnModelAndNeverPastEitherEnd) {
    // A newer model is open beside the trigger's: a move must not land there.
    other_ = nbx_test::new_model_root();
    opf::object* other = other_;
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->model(), root_->model());
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.step));
        ASSERT_EQ(order(), "ABC");
        const std::string before = lastUndo(root_->model());
        const std::string otherBefore = lastUndo(other->model());
        const opf::object* column = columns_[static_cast<std::size_t>(c.column[0] - 'A')];
        EXPECT_EQ(moveUpdateColumn(trigger_, column, c.step), *c.transaction != '\0');
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(lastUndo(root_->model()), *c.transaction != '\0' ? c.transaction : before);
        EXPECT_EQ(lastUndo(other->model()), otherBefore);
        if (*c.transaction != '\0') root_->model()->undo();
    }
}

TEST_F(TriggerEdits, AddAndRemoveKeepTheOrderAndOfferTheRest) {
    ASSERT_TRUE(removeUpdateColumn(trigger_, columns_[1]));
    EXPECT_EQ(order(), "AC");
    EXPECT_EQ(availableUpdateColumns(trigger_), std::vector<opf::object*>{columns_[1]});
    EXPECT_FALSE(removeUpdateColumn(trigger_, columns_[1])) << "not an update column";
    EXPECT_FALSE(addUpdateColumn(trigger_, columns_[0])) << "already one";
    ASSERT_TRUE(addUpdateColumn(trigger_, columns_[1]));
    EXPECT_EQ(order(), "ACB");
    EXPECT_TRUE(availableUpdateColumns(trigger_).empty());
    root_->model()->undo();
    EXPECT_EQ(order(), "AC");
}

TEST_F(TriggerEdits, RefusedEditsLeaveThePropertiesAsTheyWere) {
    Veto columnsVeto(updateColumnsProperty);
    ASSERT_TRUE(trigger_->attach(&columnsVeto));
    EXPECT_FALSE(moveUpdateColumn(trigger_, columns_[1], -1));
    EXPECT_FALSE(removeUpdateColumn(trigger_, columns_[0]));
    EXPECT_EQ(order(), "ABC");
    EXPECT_FALSE(root_->model()->in_transaction()) << "a refusal leaves no transaction open";
    ASSERT_TRUE(trigger_->detach(&columnsVeto));

    Veto eventsVeto(triggeringEventProperty);
    ASSERT_TRUE(trigger_->attach(&eventsVeto));
    EXPECT_FALSE(setTriggeringEvents(trigger_, {"INSERT"}));
    EXPECT_EQ(triggeringEvents(trigger_), std::vector<std::string>{"UPDATE"});
    EXPECT_FALSE(root_->model()->in_transaction());
    ASSERT_TRUE(trigger_->detach(&eventsVeto));
}

TEST_F(TriggerEdits, NoEventsDeleteThePropertyAndAnUnofferedEventIsListedAndKept) {
    ASSERT_TRUE(setTriggeringEvents(trigger_, {}));
    EXPECT_FALSE(trigger_->has_local_property(triggeringEventProperty));
    ASSERT_TRUE(setTriggeringEvents(trigger_, {"UPDATE", "ALTER_INSTANCE"}));
    const std::vector<std::string> listed = eventList(trigger_, 0);
    ASSERT_GE(listed.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 3),
              (std::vector<std::string>{"INSERT", "UPDATE", "DELETE"}));
    EXPECT_EQ(listed.back(), "ALTER_INSTANCE");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "UPDATE"), 1) << "an offered event is listed once";
    EXPECT_EQ(triggeringEvents(trigger_), (std::vector<std::string>{"UPDATE", "ALTER_INSTANCE"}));
}

}  // namespace
}  // namespace qm::pages::triggers
