// The creation order of tables and views: edges, broken cycles, levels and
// the tie rules, and the same order from the same model in another process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "dependency_model.h"
#include "nbx/generation_order.h"
#include "process.h"

namespace {

using nbx::NBXModelLayoutDependency;
using nbx::NBXTableDependency;
using nbx::NBXViewDependency;
using sqlgen_test::dependency_model;
using sqlgen_test::names;
using strings = std::vector<std::string>;

TEST(TableOrder, EmptyListGivesEmptyOrders) {
    const NBXTableDependency tables({});
    EXPECT_TRUE(tables.orderedTables().empty());
    const NBXViewDependency views({});
    EXPECT_TRUE(views.orderedViews().empty());
    EXPECT_FALSE(tables.tableInCycle(nullptr));
}

TEST(TableOrder, ChainOrdersParentsFirstAndLeavesByNameIgnoringCase) {
    dependency_model d;
    opf::object* c = d.table("C");
    opf::object* b = d.table("B");
    opf::object* a = d.table("A");
    opf::object* zeta = d.table("zeta");
    opf::object* alpha = d.table("Alpha");
    ASSERT_NE(d.relation(b, c), nullptr);
    ASSERT_NE(d.relation(a, b), nullptr);
    d.m.commit();
    const NBXTableDependency order({zeta, c, alpha, b, a});
    // C is a leaf like Alpha and zeta: the three leaves come last by name.
    EXPECT_EQ(names(order.orderedTables()), (strings{"A", "B", "Alpha", "C", "zeta"}));
    EXPECT_FALSE(order.tableInCycle(a));
}

TEST(TableOrder, RelationsOutsideTheListOrToItselfAddNoEdge) {
    dependency_model d;
    opf::object* outside = d.table("outside");
    opf::object* b = d.table("b");
    opf::object* a = d.table("a");
    ASSERT_NE(d.relation(outside, a), nullptr);
    ASSERT_NE(d.relation(a, a), nullptr);
    ASSERT_NE(d.relation(b, b), nullptr);
    d.m.commit();
    const NBXTableDependency order({b, a});
    EXPECT_EQ(names(order.orderedTables()), (strings{"a", "b"}));
    EXPECT_FALSE(order.tableInCycle(a));
    EXPECT_FALSE(order.tableInCycle(b));
}

TEST(TableOrder, MutualReferencesLoseOneEdge) {
    dependency_model d;
    opf::object* first = d.table("first");
    opf::object* second = d.table("second");
    ASSERT_NE(d.relation(second, first), nullptr);
    ASSERT_NE(d.relation(first, second), nullptr);
    d.m.commit();
    // The search starts at the older table, goes to the newer one and meets
    // the edge back: the newer one loses its edge, whichever way they are
    // given, and the older one still references it, so the newer comes first.
    for (const auto& given : {std::vector<opf::object*>{first, second}, std::vector<opf::object*>{second, first}}) {
        const NBXTableDependency order(given);
        EXPECT_EQ(names(order.orderedTables()), (strings{"second", "first"}));
        EXPECT_TRUE(order.tableInCycle(second));
        EXPECT_FALSE(order.tableInCycle(first));
    }
}

TEST(TableOrder, DiamondAndRefRelationsAndInheritance) {
    dependency_model d;
    opf::object* top = d.table("top");
    opf::object* left = d.table("left");
    opf::object* right = d.table("right");
    opf::object* bottom = d.table("bottom");
    opf::object* typed = d.table("typed");
    opf::object* base = d.table("base");
    ASSERT_NE(d.relation(top, left), nullptr);
    ASSERT_NE(d.relation(top, right), nullptr);
    ASSERT_NE(d.relation(left, bottom), nullptr);
    ASSERT_NE(d.relation(right, bottom), nullptr);
    ASSERT_NE(d.relation(bottom, typed, sqlgen_test::type::ref_relation), nullptr);
    d.m.begin();
    ASSERT_TRUE(base->add_inherits_from(typed));
    d.m.commit();
    const NBXTableDependency order({base, bottom, left, right, top, typed});
    EXPECT_EQ(names(order.orderedTables()), (strings{"top", "left", "right", "bottom", "typed", "base"}));
}

TEST(ViewOrder, ViewsOnViewsAndWhatAddsNoEdge) {
    dependency_model d;
    opf::object* t = d.table("t");
    opf::object* v3 = d.view("v3");
    opf::object* v1 = d.view("v1");
    opf::object* v2 = d.view("v2");
    opf::object* lone = d.view("Lone");
    ASSERT_NE(d.selectFrom(v1, t), nullptr);
    ASSERT_NE(d.selectFrom(v2, v1), nullptr);
    ASSERT_NE(d.selectFrom(v3, v1), nullptr);
    ASSERT_NE(d.selectFrom(v3, v2), nullptr);
    // A view dependency outside the list adds no edge.
    ASSERT_TRUE(d.m.set(lone, sqlgen_test::view_dependency, opf::reference_property(t)));
    d.m.commit();
    const NBXViewDependency order({v3, lone, v2, v1});
    EXPECT_EQ(names(order.orderedViews()), (strings{"v1", "v2", "Lone", "v3"}));
}

TEST(ViewOrder, ViewDependencyOnItselfIsACycle) {
    dependency_model d;
    opf::object* v = d.view("v");
    opf::object* w = d.view("w");
    ASSERT_TRUE(d.m.set(v, sqlgen_test::view_dependency, opf::reference_property(v)));
    ASSERT_TRUE(d.m.set(w, sqlgen_test::view_dependency, opf::reference_property(v)));
    d.m.commit();
    const NBXViewDependency order({w, v});
    EXPECT_TRUE(order.viewInCycle(v));
    EXPECT_FALSE(order.viewInCycle(w));
    EXPECT_EQ(names(order.orderedViews()), (strings{"v", "w"}));
}

TEST(LayoutOrder, LevelsFromWhatNothingDependsOn) {
    dependency_model d;
    opf::object* parent = d.table("parent");
    opf::object* child = d.table("child");
    opf::object* sub = d.table("sub");
    opf::object* v = d.view("v");
    opf::object* w = d.view("w");
    ASSERT_NE(d.relation(parent, child), nullptr);
    ASSERT_NE(d.selectFrom(w, v), nullptr);
    // A view relation names a table: an edge in the layout.
    ASSERT_NE(d.relation(child, v, sqlgen_test::type::view_relation), nullptr);
    d.m.begin();
    // Reached through inherits-from only: the level of the object it starts from.
    ASSERT_TRUE(sub->add_inherits_from(parent));
    d.m.commit();
    const NBXModelLayoutDependency layout(&d.m.model());
    std::vector<std::pair<std::string, int>> levels;
    for (const auto& [o, level] : layout.orderedObjectsByLevel()) levels.emplace_back(opf::object_name(o), level);
    // parent: 0 through sub, 3 through w -> v -> child -> parent.
    ASSERT_EQ(levels.size(), 5u);
    std::map<std::string, int> by_name(levels.begin(), levels.end());
    EXPECT_EQ(by_name["sub"], 0);
    EXPECT_EQ(by_name["w"], 0);
    EXPECT_EQ(by_name["v"], 1);
    EXPECT_EQ(by_name["child"], 2);
    EXPECT_EQ(by_name["parent"], 3);
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i - 1].second, levels[i].second);
    EXPECT_FALSE(layout.objectInCycle(child));
}

// The fixture of the cross-process check: a cycle of three tables, a
// mutual pair, and leaves with names equal but for letter case (each but
// the first in a schema of its own: one schema holds one table of a name).
std::string fixture_order() {
    dependency_model d;
    std::vector<opf::object*> tables;
    for (const char* name : {"ring1", "ring2", "ring3", "pair1", "pair2", "Leaf"}) tables.push_back(d.table(name));
    constexpr std::uint32_t schema_type = 9;
    constexpr std::uint32_t schema_property = 54;
    for (const char* name : {"leaf", "LEAF"}) {
        const std::string place = std::to_string(tables.size());
        opf::object* schema = d.m.create(schema_type, nullptr, "S" + place);
        opf::object* leaf = d.table("MOVED" + place);
        if (leaf == nullptr || !d.m.set(leaf, schema_property, opf::reference_property(schema)) ||
            !d.m.set(leaf, 1, opf::string_property(name)))
            return {};
        tables.push_back(leaf);
    }
    (void)d.relation(tables[1], tables[0]);
    (void)d.relation(tables[2], tables[1]);
    (void)d.relation(tables[0], tables[2]);
    (void)d.relation(tables[4], tables[3]);
    (void)d.relation(tables[3], tables[4]);
    d.m.commit();
    std::ostringstream text;
    const NBXTableDependency order(tables);
    for (const opf::object* t : order.orderedTables())
        text << opf::object_name(t) << '#' << t->id() << (order.tableInCycle(t) ? " cycle" : "") << '\n';
    return text.str();
}

TEST(TableOrder, SameModelSameOrderInAnotherProcess) {
    if (const char* out = std::getenv("QM_ORDER_OUT")) {
        std::ofstream(out) << fixture_order();
        return;
    }
    const std::string here = fixture_order();
    const std::string file = testing::TempDir() + "generation_order_other_process.txt";
    setenv("QM_ORDER_OUT", file.c_str(), 1);
    // The other process runs this case alone, not as one shard of the program's cases.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const qm_testing::command_result other =
        qm_testing::run_command({"/proc/self/exe", "--gtest_filter=TableOrder.SameModelSameOrderInAnotherProcess"}, "",
                                testing::TempDir() + "generation_order_other_process");
    unsetenv("QM_ORDER_OUT");
    ASSERT_TRUE(other.ok()) << other.errors;
    EXPECT_EQ(qm_testing::read_file(file), here);
    EXPECT_NE(here.find("cycle"), std::string::npos);
}

}  // namespace
