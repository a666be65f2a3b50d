// The leaf order lists of a table (1220 Generation Order, 1224 Logical
// Order): they follow the column tree when columns are added, nested,
// removed and moved, and the tree follows a column moved in a list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column_order_fixture.h"
#include "hooks/columns/column_owner.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using namespace table_kinds_test;
using nbx::columns::NBXColumnOwner;

constexpr std::uint32_t physical_leaves = NBXColumnOwner::generation_order;
constexpr std::uint32_t logical_leaves = NBXColumnOwner::logical_leaf_order;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t auto_created = 370;

class LeafOrders : public ::testing::Test, public column_order_fixture {
protected:
    names list(std::uint32_t order_id, const opf::object* owner = nullptr) const {
        const opf::object* t = owner != nullptr ? owner : table;
        std::vector<opf::object*> order;
        const std::uint32_t size = opf::vector_prop_size(t, order_id);
        for (std::uint32_t i = 0; i < size; ++i) order.push_back(opf::object_at_vector_prop_pos(t, order_id, i));
        return namesOf(order);
    }
    names children(const opf::object* owner) const {
        std::vector<opf::object*> columns;
        opf::children_by_type(owner, columns, type::column);
        return namesOf(columns);
    }
    // Both lists hold the same leaves in the same order.
    names leaves() const {
        EXPECT_EQ(list(physical_leaves), list(logical_leaves));
        return list(physical_leaves);
    }
    bool moveInTree(opf::object* column, std::uint32_t position) {
        m.begin();
        return column->owner()->set_child_order(column, position);
    }
    bool moveInList(std::uint32_t order_id, std::uint32_t from, std::uint32_t to) {
        m.begin();
        return table->move_vecprop_element(order_id, from, to);
    }
    void expectValid() {
        m.commit();
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
    }
};

TEST_F(LeafOrders, NewColumnsAreListedInTreeOrder) {
    EXPECT_EQ(leaves(), (names{"A", "B", "C", "D"}));
    expectValid();
}

TEST_F(LeafOrders, ANestedColumnTakesThePlaceOfItsOwnerInBothLists) {
    opf::object* b1 = column("B1", b);
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(leaves(), (names{"A", "B1", "C", "D"}));
    ASSERT_NE(column("B2", b), nullptr);
    EXPECT_EQ(leaves(), (names{"A", "B1", "B2", "C", "D"}));
    // The first nested column of A has no leaf before it in tree order.
    ASSERT_NE(column("A1", a), nullptr);
    EXPECT_EQ(leaves(), (names{"A1", "B1", "B2", "C", "D"}));
    expectValid();
}

TEST_F(LeafOrders, RemovingTheLastNestedColumnListsItsOwnerAgain) {
    opf::object* b1 = column("B1", b);
    opf::object* b2 = column("B2", b);
    ASSERT_TRUE(opf::framework::instance().delete_object(b1));
    EXPECT_EQ(leaves(), (names{"A", "B2", "C", "D"}));
    ASSERT_TRUE(opf::framework::instance().delete_object(b2));
    EXPECT_EQ(leaves(), (names{"A", "B", "C", "D"}));
    ASSERT_TRUE(opf::framework::instance().delete_object(c));
    EXPECT_EQ(leaves(), (names{"A", "B", "D"}));
    expectValid();
}

TEST_F(LeafOrders, AColumnMovedToAnotherTableTakesItsNestedLeavesAlong) {
    opf::object* b1 = column("B1", b);
    opf::object* other = m.create(type::table, nullptr, "U");
    ASSERT_NE(b1, nullptr);
    m.begin();
    ASSERT_TRUE(b->set_owner(other));
    EXPECT_EQ(leaves(), (names{"A", "C", "D"}));
    EXPECT_EQ(list(physical_leaves, other), (names{"B1"}));
    EXPECT_EQ(list(logical_leaves, other), (names{"B1"}));
    expectValid();
}

TEST_F(LeafOrders, ColumnsThatAreNotGeneratedLeavesStayOut) {
    struct case_row {
        std::uint32_t property;
        bool value;
    };
    for (const case_row& c : {case_row{generate, false}, case_row{auto_created, true}}) {
        column_order_fixture f;
        opf::object* elsewhere = f.m.create(type::table, nullptr, "U");
        opf::object* x = f.column("X", elsewhere);
        ASSERT_TRUE(f.m.set(x, c.property, opf::bool_property(c.value)));
        ASSERT_TRUE(NBXColumnOwner::syncColumnOrders(x));
        EXPECT_EQ(opf::vector_prop_size(elsewhere, physical_leaves), 0u) << c.property;
        ASSERT_TRUE(x->set_owner(f.table));
        EXPECT_EQ(opf::vector_prop_size(f.table, physical_leaves), 4u) << c.property;
        EXPECT_EQ(opf::vector_prop_size(f.table, logical_leaves), 4u) << c.property;
    }
}

TEST_F(LeafOrders, ColumnsOfInternalTablesAreNeverListed) {
    for (const std::uint32_t internal : {type::internal_table, type::internal_view}) {
        opf::object* owner = m.create(internal, nullptr, "I");
        ASSERT_NE(owner, nullptr);
        opf::object* x = m.create(NBXTableOrViewDomain::columnType(owner), owner, "X");
        ASSERT_NE(x, nullptr) << internal;
        EXPECT_FALSE(owner->has_property(physical_leaves)) << internal;
        EXPECT_FALSE(owner->has_property(logical_leaves)) << internal;
    }
}

TEST_F(LeafOrders, MovingAColumnAmongItsSiblingsRealignsBothLists) {
    struct move_case {
        char column;
        std::uint32_t position;
        names expected;
    };
    const move_case moves[] = {
        {'C', 1, {"A", "C", "B", "D"}},
        {'A', 3, {"C", "B", "D", "A"}},
        {'A', 0, {"A", "C", "B", "D"}},
    };
    for (const move_case& mv : moves) {
        opf::object* column = opf::child_by_name(table, std::string(1, mv.column), type::column);
        ASSERT_TRUE(moveInTree(column, mv.position)) << mv.column;
        EXPECT_EQ(children(table), mv.expected);
        EXPECT_EQ(leaves(), mv.expected) << mv.column;
        EXPECT_FALSE(table->has_local_property(NBXColumnOwner::leaf_order_synced_with_physical));
        expectValid();
    }
}

TEST_F(LeafOrders, MovingACompositeColumnMovesItsNestedLeaves) {
    ASSERT_NE(column("D1", d), nullptr);
    ASSERT_NE(column("D2", d), nullptr);
    ASSERT_TRUE(moveInTree(d, 0));
    EXPECT_EQ(leaves(), (names{"D1", "D2", "A", "B", "C"}));
    opf::object* d2 = opf::child_by_name(d, "D2", type::column);
    ASSERT_TRUE(moveInTree(d2, 0));
    EXPECT_EQ(leaves(), (names{"D2", "D1", "A", "B", "C"}));
    expectValid();
}

struct list_move {
    std::uint32_t order_id;
    std::uint32_t from;
    std::uint32_t to;
};

TEST(LeafOrderMoves, AMoveInAListMovesTheColumnInTheTreeByTheSameDistance) {
    struct move_case {
        list_move move;
        names tree;
    };
    const move_case cases[] = {
        {{physical_leaves, 2, 0}, {"C", "A", "B", "D"}},
        {{physical_leaves, 3, 2}, {"A", "B", "D", "C"}},
        {{logical_leaves, 0, 2}, {"B", "C", "A", "D"}},
        {{physical_leaves, 1, 3}, {"A", "C", "D", "B"}},
    };
    for (const move_case& c : cases) {
        column_order_fixture f;
        f.m.commit();
        f.m.begin();
        ASSERT_TRUE(f.table->move_vecprop_element(c.move.order_id, c.move.from, c.move.to));
        std::vector<opf::object*> tree;
        opf::children_by_type(f.table, tree, type::column);
        EXPECT_EQ(column_order_fixture::namesOf(tree), c.tree) << c.move.from << " to " << c.move.to;
        EXPECT_FALSE(f.table->has_local_property(NBXColumnOwner::leaf_order_synced_with_physical));
        EXPECT_FALSE(f.table->has_local_property(NBXColumnOwner::leaf_order_synced_with_logical));
    }
}

TEST(LeafOrderMoves, ASiblingAlreadyBeforeTheColumnInTheListKeepsTheTree) {
    // A move in the physical list moves the tree but leaves the logical list
    // as it was: afterwards A stands before C in the logical list already,
    // so C moved one place up there does not pass A in the tree.
    struct move_case {
        bool physical_move_first;
        names tree;
    };
    for (const move_case& c : {move_case{false, {"A", "C", "B", "D"}}, move_case{true, {"B", "A", "C", "D"}}}) {
        column_order_fixture f;
        f.m.commit();
        f.m.begin();
        if (c.physical_move_first) {
            ASSERT_TRUE(f.table->move_vecprop_element(physical_leaves, 0, 1));
        }
        ASSERT_TRUE(f.table->move_vecprop_element(logical_leaves, 2, 1));
        std::vector<opf::object*> tree;
        opf::children_by_type(f.table, tree, type::column);
        EXPECT_EQ(column_order_fixture::namesOf(tree), c.tree) << c.physical_move_first;
    }
}

// A new column goes right after the generated leaf that precedes it in the
// tree, looked for in each list on its own, even when the lists no longer
// follow the tree: a list that ends with the column before it does not say
// that column is a generated leaf.
TEST(LeafOrdersOutOfStep, ANewColumnFollowsItsPrecedingGeneratedLeafInEachList) {
    struct case_row {
        const char* what;
        // Puts the lists out of step with the tree A, B, C, D.
        bool (*unsettle)(column_order_fixture&);
        names physical;
        names logical;
    };
    const case_row cases[] = {
        {"in step", [](column_order_fixture&) { return true; }, {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"D left the physical list",
         [](column_order_fixture& f) { return f.table->delete_vecprop_element(physical_leaves, 3); },
         {"A", "B", "C", "E"}, {"A", "B", "C", "D", "E"}},
        {"D no longer generated but still last in the physical list",
         [](column_order_fixture& f) {
             return f.m.set(f.d, generate, opf::bool_property(false)) &&
                    f.table->append_vecprop_element(physical_leaves, opf::reference_property(f.d));
         },
         {"A", "B", "C", "E", "D"}, {"A", "B", "C", "E"}},
        {"the logical list reversed",
         [](column_order_fixture& f) {
             opf::vector_property reversed;
             for (opf::object* o : {f.d, f.c, f.b, f.a}) reversed.push_back(new opf::reference_property(o));
             return f.m.set(f.table, logical_leaves, reversed);
         },
         {"A", "B", "C", "D", "E"}, {"D", "E", "C", "B", "A"}},
        {"both lists emptied",
         [](column_order_fixture& f) {
             return f.m.set(f.table, physical_leaves, opf::vector_property()) &&
                    f.m.set(f.table, logical_leaves, opf::vector_property());
         },
         {"E"}, {"E"}},
    };
    for (const case_row& c : cases) {
        column_order_fixture f;
        f.m.commit();
        f.m.begin();
        ASSERT_TRUE(c.unsettle(f)) << c.what;
        f.m.commit();
        const std::string before = f.m.bytes();
        ASSERT_NE(f.column("E"), nullptr) << c.what;
        f.m.commit();
        names physical, logical;
        for (std::uint32_t i = 0; i < opf::vector_prop_size(f.table, physical_leaves); ++i)
            physical.push_back(opf::object_name(opf::object_at_vector_prop_pos(f.table, physical_leaves, i)));
        for (std::uint32_t i = 0; i < opf::vector_prop_size(f.table, logical_leaves); ++i)
            logical.push_back(opf::object_name(opf::object_at_vector_prop_pos(f.table, logical_leaves, i)));
        EXPECT_EQ(physical, c.physical) << c.what;
        EXPECT_EQ(logical, c.logical) << c.what;
        // Undone, the new column leaves both lists as they were.
        f.m.model().undo();
        EXPECT_TRUE(column_order_fixture::sameModel(f.m.bytes(), before)) << c.what;
    }
}

TEST_F(LeafOrders, OneUndoRestoresTheModelByteIdentical) {
    m.commit();
    const std::string before = m.bytes();
    {
        opf::transaction_object edit(&m.model(), "Nest and move");
        ASSERT_NE(column("C1", c), nullptr);
        ASSERT_TRUE(c->owner()->set_child_order(c, 0));
        ASSERT_TRUE(table->move_vecprop_element(physical_leaves, 3, 1));
        ASSERT_TRUE(edit.commit());
    }
    ASSERT_NE(m.bytes(), before);
    m.model().undo();
    EXPECT_TRUE(sameModel(m.bytes(), before));
}

}  // namespace
