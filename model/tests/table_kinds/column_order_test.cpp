// The logical order (key columns first) and the physical order of a table's
// columns: how they follow column and key changes, the moves through the
// logical order, the sync option and the consistency check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "column_order_fixture.h"
#include "damaged_model.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using namespace table_kinds_test;
using nbx::tables::NBXTableOrView;

class ColumnOrder : public ::testing::Test, public column_order_fixture {};

TEST_F(ColumnOrder, EveryColumnIsListedOnceInCreationOrderUntilItGoes) {
    EXPECT_EQ(logical(), (names{"A", "B", "C", "D"}));
    ASSERT_TRUE(opf::framework::instance().delete_object(b));
    m.commit();
    EXPECT_EQ(logical(), (names{"A", "C", "D"}));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

TEST_F(ColumnOrder, KeyChangesMoveColumnsToTheEndOfTheirGroup) {
    struct step {
        bool join;
        char column;
        names logical;
    };
    const step steps[] = {
        {true, 'C', {"C", "A", "B", "D"}},  {true, 'A', {"C", "A", "B", "D"}},  {true, 'D', {"C", "A", "D", "B"}},
        {false, 'C', {"A", "D", "B", "C"}}, {false, 'D', {"A", "B", "C", "D"}},
    };
    for (const step& s : steps) {
        opf::object* column = opf::child_by_name(table, std::string(1, s.column), type::column);
        ASSERT_TRUE(s.join ? joinKey(column) : leaveKey(column)) << s.column;
        m.commit();
        EXPECT_EQ(logical(), s.logical) << (s.join ? "join " : "leave ") << s.column;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
    }
}

TEST_F(ColumnOrder, ThePhysicalOrderFollowsOnlyWhileTheOptionIsOn) {
    for (const bool on : {true, false}) {
        column_order_fixture f;
        ASSERT_TRUE(f.setSync(on));
        ASSERT_TRUE(f.joinKey(f.c));
        f.m.commit();
        EXPECT_EQ(f.logical(), (names{"C", "A", "B", "D"}));
        EXPECT_EQ(f.physical(), on ? f.logical() : (names{"A", "B", "C", "D"})) << "option " << on;
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(f.m.model(), &report)) << report;
    }
}

TEST_F(ColumnOrder, OneUndoOfAKeyChangeRestoresTheModel) {
    ASSERT_TRUE(setSync(true));
    m.commit();
    const std::string before = m.bytes();
    {
        opf::transaction_object add(&m.model(), "Add Column to PK");
        ASSERT_TRUE(joinKey(d));
        ASSERT_TRUE(joinKey(b));
        ASSERT_TRUE(add.commit());
    }
    ASSERT_EQ(physical(), (names{"D", "B", "A", "C"}));
    m.model().undo();
    EXPECT_TRUE(sameModel(m.bytes(), before));
    m.model().redo();
    EXPECT_EQ(logical(), (names{"D", "B", "A", "C"}));
    EXPECT_EQ(physical(), logical());
}

// Key [A, B], B hidden, then C and D.
class HiddenKeyColumn : public ColumnOrder {
protected:
    void SetUp() override {
        ASSERT_TRUE(joinKey(a));
        ASSERT_TRUE(joinKey(b));
        ASSERT_TRUE(hide(b));
        m.commit();
    }
};

TEST_F(HiddenKeyColumn, NeighboursStayWithinTheGroupWhenAsked) {
    struct query {
        opf::object* HiddenKeyColumn::*column;
        bool within_group;
        opf::object* HiddenKeyColumn::*previous;
        opf::object* HiddenKeyColumn::*next;
    };
    const query queries[] = {
        // The hidden key column must not let the walk reach a non-key column.
        {&HiddenKeyColumn::a, true, nullptr, nullptr},
        {&HiddenKeyColumn::a, false, nullptr, &HiddenKeyColumn::c},
        {&HiddenKeyColumn::c, true, nullptr, &HiddenKeyColumn::d},
        {&HiddenKeyColumn::c, false, &HiddenKeyColumn::a, &HiddenKeyColumn::d},
        {&HiddenKeyColumn::d, true, &HiddenKeyColumn::c, nullptr},
    };
    for (const query& q : queries) {
        const opf::object* column = this->*q.column;
        const opf::object* previous = q.previous != nullptr ? this->*q.previous : nullptr;
        const opf::object* next = q.next != nullptr ? this->*q.next : nullptr;
        EXPECT_EQ(NBXTableOrView::previousLogicalColumn(table, column, q.within_group), previous)
            << opf::object_name(column) << " within " << q.within_group;
        EXPECT_EQ(NBXTableOrView::nextLogicalColumn(table, column, q.within_group), next)
            << opf::object_name(column) << " within " << q.within_group;
    }
}

TEST_F(HiddenKeyColumn, AKeyColumnMovingDownStaysAheadOfTheOthers) {
    EXPECT_FALSE(NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, a)) << "only a hidden key column follows";
    m.begin();
    ASSERT_TRUE(NBXTableOrView::moveColumnLogicalOrderInDirection(table, a, 1));
    m.commit();
    EXPECT_EQ(logical(), (names{"B", "A", "C", "D"}));
    EXPECT_EQ(keyOrder(), (names{"B", "A"}));
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

TEST_F(ColumnOrder, MovesAcrossTheKeyBoundaryJoinOrLeaveTheKey) {
    ASSERT_TRUE(joinKey(a));
    m.commit();
    EXPECT_TRUE(NBXTableOrView::userCanMoveColumnLogicalOrderUp(table, b)) << "the first non-key column may join";
    m.begin();
    ASSERT_TRUE(NBXTableOrView::moveColumnLogicalOrderInDirection(table, b, -1));
    m.commit();
    EXPECT_EQ(keyOrder(), (names{"A", "B"}));
    EXPECT_EQ(logical(), (names{"A", "B", "C", "D"})) << "joining keeps the position";

    ASSERT_TRUE(hide(c));
    m.commit();
    EXPECT_TRUE(NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, b)) << "the last key column may leave";
    m.begin();
    ASSERT_TRUE(NBXTableOrView::moveColumnLogicalOrderInDirection(table, b, 1));
    m.commit();
    EXPECT_EQ(keyOrder(), (names{"A"}));
    EXPECT_EQ(logical(), (names{"A", "C", "B", "D"})) << "after the key and the hidden column after it";
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

TEST_F(ColumnOrder, AnIdentifyingForeignKeyColumnCannotLeaveTheKey) {
    ASSERT_TRUE(joinKey(a));
    ASSERT_NE(identifyingFk(a), nullptr);
    m.commit();
    EXPECT_FALSE(NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, a));
    m.begin();
    EXPECT_FALSE(NBXTableOrView::moveColumnLogicalOrderInDirection(table, a, 1));
    m.model().rollback_all_transactions();
    EXPECT_EQ(keyOrder(), (names{"A"}));
    EXPECT_EQ(logical(), (names{"A", "B", "C", "D"}));
}

TEST_F(ColumnOrder, WithoutAKeyTheFirstColumnCannotMoveUp) {
    EXPECT_EQ(NBXTableOrView::firstNonPkPosition(table), 0u);
    EXPECT_EQ(NBXTableOrView::firstNonPkLogicalPosition(table), 0u);
    EXPECT_FALSE(NBXTableOrView::userCanMoveColumnLogicalOrderUp(table, a));
    EXPECT_TRUE(NBXTableOrView::userCanMoveColumnLogicalOrderUp(table, b));
    EXPECT_FALSE(NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, d));
}

TEST_F(ColumnOrder, MovingWithinTheLogicalOrderMovesTheChildWhileTheOptionIsOn) {
    ASSERT_TRUE(setSync(true));
    ASSERT_TRUE(hide(c));
    m.commit();
    m.begin();
    ASSERT_TRUE(NBXTableOrView::moveColumnLogicalOrderInDirection(table, b, 1));
    m.commit();
    EXPECT_EQ(logical(), (names{"A", "C", "D", "B"})) << "one displayed place: the hidden column is stepped over";
    EXPECT_EQ(physical(), logical());
}

TEST_F(ColumnOrder, DraggingAKeyColumnBelowTheOthersSwitchesTheOptionOff) {
    ASSERT_TRUE(setSync(true));
    ASSERT_TRUE(joinKey(a));
    m.commit();
    m.begin();
    ASSERT_TRUE(table->set_child_order(a, 2));
    m.commit();
    EXPECT_FALSE(NBXTableOrViewDomain::physicalAndLogicalOrderNeedToBeInSynch(table));
    EXPECT_EQ(logical(), (names{"A", "B", "C", "D"}));
    EXPECT_EQ(physical(), (names{"B", "C", "A", "D"}));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

TEST_F(ColumnOrder, SwitchingTheOptionOnSortsThePhysicalOrder) {
    ASSERT_TRUE(setSync(false));
    ASSERT_TRUE(joinKey(d));
    m.commit();
    ASSERT_EQ(physical(), (names{"A", "B", "C", "D"}));
    ASSERT_TRUE(setSync(true));
    m.commit();
    EXPECT_EQ(physical(), (names{"D", "A", "B", "C"}));
    EXPECT_TRUE(NBXTableOrView::physicalAndLogicalOrderAreInSync(table, true));
}

TEST_F(ColumnOrder, AMoveWithinThePhysicalOrderRewritesTheLogicalOrder) {
    ASSERT_TRUE(setSync(true));
    m.commit();
    m.begin();
    ASSERT_TRUE(table->set_child_order(d, 1));
    m.commit();
    EXPECT_EQ(physical(), (names{"A", "D", "B", "C"}));
    EXPECT_EQ(logical(), physical());
}

TEST_F(ColumnOrder, InALogicalModelTheOrdersAreIndependent) {
    ASSERT_NE(m.useDatabase(type::logical), nullptr);
    ASSERT_TRUE(setSync(true));
    ASSERT_TRUE(joinKey(c));
    m.commit();
    EXPECT_EQ(logical(), (names{"C", "A", "B", "D"}));
    EXPECT_EQ(physical(), (names{"A", "B", "C", "D"}));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
}

using nbx_test::appendReferences;
using nbx_test::damaged_model;
using nbx_test::eraseFirstProperty;

TEST_F(ColumnOrder, TheConsistencyCheck) {
    ASSERT_TRUE(setSync(false));
    ASSERT_TRUE(joinKey(a));
    m.commit();
    std::string report;
    EXPECT_TRUE(NBXTableOrView::validateColumnOrder(table, report));

    opf::vector_property key_last;
    for (opf::object* column : {b, c, d, a}) key_last.push_back(new opf::reference_property(column));
    ASSERT_TRUE(m.set(table, logical_order, key_last));
    m.commit();
    EXPECT_FALSE(NBXTableOrView::validateColumnOrder(table, report)) << "a key column after a non-key column";

    opf::vector_property key_first;
    for (opf::object* column : {a, b, c, d}) key_first.push_back(new opf::reference_property(column));
    ASSERT_TRUE(m.set(table, logical_order, key_first));
    m.commit();
    {
        // The key hooks keep the table's Primary Key on its primary key: only a
        // damaged file can lose it.
        const damaged_model loaded(m.model(), [](std::string& xml) { eraseFirstProperty(xml, 314); });
        ASSERT_NE(loaded.table("T"), nullptr);
        EXPECT_FALSE(NBXTableOrView::validateColumnOrder(loaded.table("T"), report))
            << "a primary key that is not the table's";
    }

    opf::vector_property missing_d;
    for (opf::object* column : {b, c, a}) missing_d.push_back(new opf::reference_property(column));
    ASSERT_TRUE(m.set(table, logical_order, missing_d));
    m.commit();
    EXPECT_TRUE(NBXTableOrView::validateColumnOrder(table, report)) << "an order missing a column is not checked";
}

TEST_F(ColumnOrder, ANewPrimaryKeyDemotesTheOldOneAndLeadsTheOrder) {
    ASSERT_TRUE(joinKey(a));
    opf::object* old_key = key();
    opf::object* unique = m.create(type::key_constraint, table);
    ASSERT_TRUE(unique->append_vecprop_element(key_columns, opf::reference_property(d)));
    ASSERT_TRUE(m.set(table, 314, opf::reference_property(unique)));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::shortProp(old_key, 311, 0), 0) << "the former primary key is unique now";
    EXPECT_EQ(logical(), (names{"D", "A", "B", "C"}));
    // The table follows its new key, not the old one.
    ASSERT_TRUE(joinKey(b));
    m.commit();
    EXPECT_EQ(logical(), (names{"D", "B", "A", "C"}));
}

TEST_F(ColumnOrder, AKeyListingColumnsOfAnotherTableStillPutsAJoiningColumnAfterTheTablesOwnKeyColumns) {
    // A damaged key that lists columns of another table: they hold no place
    // in this table's logical order, so a column joining the key goes right
    // after the key columns the table has.
    opf::object* other = m.create(type::table, nullptr, "U");
    std::vector<std::uint32_t> foreign;
    for (const char* name : {"W", "X", "Y", "Z"}) foreign.push_back(m.create(type::column, other, name)->id());
    ASSERT_TRUE(joinKey(a));
    m.commit();
    // The key hooks refuse a column of another table: only a damaged file
    // holds one.
    const damaged_model loaded(m.model(), [&](std::string& xml) { appendReferences(xml, 312, foreign); });
    opf::object* damaged_table = loaded.table("T");
    ASSERT_NE(damaged_table, nullptr);
    opf::object* damaged_d = opf::child_by_name(damaged_table, "D", type::column, true);
    opf::object* damaged_key = NBXTableOrViewDomain::pkConstraint(damaged_table);
    ASSERT_EQ(opf::vector_prop_size(damaged_key, key_columns), 5u);
    opf::transaction_object add(loaded.get(), "Add Column to PK");
    ASSERT_TRUE(damaged_key->append_vecprop_element(key_columns, opf::reference_property(damaged_d)));
    ASSERT_TRUE(add.commit());
    names order;
    for (std::uint32_t i = 0; i < opf::vector_prop_size(damaged_table, logical_order); ++i)
        order.push_back(opf::object_name(NBXTableOrView::columnAtLogicalOrderPosition(damaged_table, i)));
    EXPECT_EQ(order, (names{"A", "D", "B", "C"}));
}

TEST_F(ColumnOrder, AddingAColumnNextToAnother) {
    m.begin();
    opf::object* e = NBXTableOrView::addColumnRelativeTo(table, type::column, b, true, true, false);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->set_property(1, opf::string_property("E")));
    opf::object* f = NBXTableOrView::addColumnRelativeTo(table, type::column, nullptr, false, false, true);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->set_property(1, opf::string_property("F")));
    m.commit();
    // F takes its datatype from the default column template, so it may join
    // the primary key, and the key leads the logical order.
    EXPECT_EQ(keyOrder(), names{"F"});
    EXPECT_EQ(logical(), (names{"F", "A", "E", "B", "C", "D"}));
}

// The logical order is stored with the table and is no internal property,
// so a logging table records it when it is set as a whole (its first
// column); element edits of it are no property sets and the log does not
// cover them. The echo guards the order hooks set and delete are internal
// and never recorded.
TEST_F(ColumnOrder, ALoggingTableRecordsItsLogicalOrderButNotTheGuards) {
    constexpr std::uint32_t auto_create_revisions = 1188;
    constexpr std::uint32_t change_description = 1189;
    opf::object* logging = m.create(type::table, nullptr, "L");
    ASSERT_TRUE(m.set(logging, auto_create_revisions, opf::bool_property(true)));
    m.commit();
    opf::object* first = column("X", logging);
    ASSERT_NE(column("Y", logging), nullptr);
    m.begin();
    opf::object* key = NBXTableOrViewDomain::createPkConstraint(logging);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->append_vecprop_element(key_columns, opf::reference_property(first)));
    m.commit();
    std::vector<opf::object*> revisions;
    opf::children_by_type(logging, revisions, type::revision);
    std::vector<std::string> texts;
    for (const opf::object* revision : revisions) {
        texts.push_back(nbx::NBXObject::stringProp(revision, change_description));
    }
    std::size_t order_changes = 0;
    for (const std::string& text : texts) {
        if (text.rfind("Column PK nonPK Order changed", 0) == 0) ++order_changes;
        EXPECT_EQ(text.find("Originated"), std::string::npos) << text;
        EXPECT_EQ(text.find("Being Synced"), std::string::npos) << text;
    }
    EXPECT_EQ(order_changes, 1u) << ::testing::PrintToString(texts);
}

}  // namespace
