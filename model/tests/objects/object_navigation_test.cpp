// Moving columns in the logical order (in and out of the key), the first
// parent and child along relations, and the child types the explorer offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nbx/database.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "tests/relations/relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::NBXObject;

constexpr std::uint32_t column_logical_order = 225;

class LogicalMoves : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        t = table("T");
        a = keyColumn(t, "A");
        b = keyColumn(t, "B");
        c = column(t, "C");
        d = column(t, "D");
        m.commit();
    }
    std::vector<opf::object*> order() const {
        std::vector<opf::object*> out;
        nbx::getObjectVectorPropValue(t, column_logical_order, out);
        return out;
    }
    std::size_t history() const { return m.model().history_size(); }

    opf::object *t = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(LogicalMoves, TheLastKeyColumnMovedDownLeavesTheKeyInPlace) {
    ASSERT_TRUE(NBXObject::moveObjectDown(b, true));
    EXPECT_EQ(keyColumns(primaryKey(t)), (std::vector<opf::object*>{a}));
    EXPECT_EQ(order(), (std::vector<opf::object*>{a, b, c, d}));
    EXPECT_EQ(m.model().undo_name(), "Move Column Down");
    // Up again from right below the key: it joins the key.
    ASSERT_TRUE(NBXObject::moveObjectUp(b, true));
    EXPECT_EQ(keyColumns(primaryKey(t)), (std::vector<opf::object*>{a, b}));
    EXPECT_EQ(m.model().undo_name(), "Move Column Up");
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(LogicalMoves, ColumnsInsideAPartMoveOnePlace) {
    ASSERT_TRUE(NBXObject::moveObjectDown(c, true));
    EXPECT_EQ(order(), (std::vector<opf::object*>{a, b, d, c}));
    ASSERT_TRUE(NBXObject::moveObjectUp(b, true));
    EXPECT_EQ(order(), (std::vector<opf::object*>{b, a, d, c}));
    // Undo takes back one move at a time.
    m.model().undo();
    EXPECT_EQ(order(), (std::vector<opf::object*>{a, b, d, c}));
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(LogicalMoves, WithoutTheLogicalOrderNothingHappens) {
    const std::size_t before = history();
    EXPECT_TRUE(NBXObject::moveObjectUp(c, false));
    EXPECT_TRUE(NBXObject::moveObjectDown(a, false));
    EXPECT_EQ(history(), before);
    EXPECT_EQ(order(), (std::vector<opf::object*>{a, b, c, d}));
}

TEST(LogicalMovesWithoutKey, TheFirstColumnMovedUpMakesTheKey) {
    relation_model r;
    opf::object* t = r.table("T");
    opf::object* first = r.column(t, "FIRST");
    r.column(t, "SECOND");
    r.m.commit();
    ASSERT_EQ(r.primaryKey(t), nullptr);
    ASSERT_TRUE(NBXObject::moveObjectUp(first, true));
    ASSERT_NE(r.primaryKey(t), nullptr);
    EXPECT_EQ(relation_model::keyColumns(r.primaryKey(t)), (std::vector<opf::object*>{first}));
    EXPECT_TRUE(r.valid()) << r.last_report;
}

TEST(FirstParentAndChild, FollowRelationsTablesAndColumns) {
    relation_model r;
    opf::object* parent = r.table("P");
    opf::object* id = r.keyColumn(parent, "ID");
    opf::object* child = r.table("C");
    opf::object* relation = r.relation(parent, child);
    opf::object* alone = r.table("ALONE");
    r.m.commit();
    ASSERT_NE(relation, nullptr);
    const std::vector<opf::object*> fk = relation_model::childColumns(relation);
    ASSERT_EQ(fk.size(), 1u);
    struct row {
        const char* what;
        opf::object* o;
        opf::object* parent;
        opf::object* child;
    };
    const row rows[] = {
        {"relation", relation, parent, child},
        {"parent table", parent, nullptr, child},
        {"child table", child, parent, nullptr},
        {"key column", id, nullptr, fk[0]},
        {"FK column", fk[0], id, nullptr},
        {"unrelated table", alone, nullptr, nullptr},
        {"key", r.primaryKey(parent), nullptr, nullptr},
    };
    for (const row& x : rows) {
        EXPECT_EQ(NBXObject::firstParent(x.o), x.parent) << x.what;
        EXPECT_EQ(NBXObject::firstChild(x.o), x.child) << x.what;
    }
}

TEST(DisplayChildMetatypes, TheExplorerOffersTheTableChildrenByDisplayName) {
    relation_model r;
    opf::object* t = r.table("T");
    r.m.commit();
    std::vector<opf::meta_object*> offered;
    NBXObject::displayChildMetatypes(t, offered, nullptr);
    std::vector<std::uint32_t> ids;
    for (const opf::meta_object* meta : offered) ids.push_back(meta->id());
    for (const std::uint32_t expected : {type::column, type::index, type::key_constraint, type::relation}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), expected), ids.end()) << expected;
    }
    for (const std::uint32_t never : {185u, 204u}) {
        EXPECT_EQ(std::find(ids.begin(), ids.end(), never), ids.end()) << never;
    }
    // Appended, not replaced.
    const std::size_t first_count = offered.size();
    NBXObject::displayChildMetatypes(t, offered, nullptr);
    EXPECT_EQ(offered.size(), 2 * first_count);

    // Under the model root no database kind is offered.
    std::vector<opf::meta_object*> under_root;
    NBXObject::displayChildMetatypes(r.m.root(), under_root, nullptr);
    EXPECT_FALSE(under_root.empty());
    for (const opf::meta_object* meta : under_root) EXPECT_FALSE(nbx::NBXDatabase::isDatabaseObject(meta->id()));
}

}  // namespace
