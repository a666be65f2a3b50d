// The foreign-key lineage seen from a table, and taking a column out of its
// keys and indexes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "column_order_fixture.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::tables::NBXTableOrView;
using nbx::tables::NBXTableOrViewDomain;
using table_kinds_test::column_order_fixture;
namespace type = nbx::meta_type;

constexpr std::uint32_t table_lineage_test_parent_table = 57;
constexpr std::uint32_t index_member_column = 62;
constexpr std::uint32_t parent_to_relations = 100;
constexpr std::uint32_t relations = 306;
constexpr std::uint32_t key_columns = 312;
constexpr std::uint32_t key_type = 311;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;

// Parent P (PA, PB) and child C (CA, CB, X); one relation R from C to P
// pairs PA with CA and PB with CB, recorded the three ways migration does.
struct lineage {
    lineage() {
        parent = m.create(type::table, nullptr, "P");
        pa = m.create(type::column, parent, "PA");
        pb = m.create(type::column, parent, "PB");
        child = m.create(type::table, nullptr, "C");
        ca = m.create(type::column, child, "CA");
        cb = m.create(type::column, child, "CB");
        x = m.create(type::column, child, "X");
        relation = relate(child, parent, {{pa, ca}, {pb, cb}});
    }

    opf::object* relate(opf::object* from, opf::object* to,
                        const std::vector<std::pair<opf::object*, opf::object*>>& pairs) {
        opf::object* r = m.create(type::relation, from);
        EXPECT_TRUE(m.set(r, table_lineage_test_parent_table, opf::reference_property(to)));
        // The relation semantics list the relation with its parent; until
        // they do it here, the fixture does.
        if (opf::vector_prop_object_position(to, r, parent_to_relations) == opf::not_found) {
            EXPECT_TRUE(to->append_vecprop_element(parent_to_relations, opf::reference_property(r)));
        }
        for (const auto& [from_column, to_column] : pairs) {
            opf::object* pair = m.create(type::member, r);
            EXPECT_TRUE(m.set(pair, parent_column, opf::reference_property(from_column)));
            EXPECT_TRUE(m.set(pair, child_column, opf::reference_property(to_column)));
            EXPECT_TRUE(to_column->append_vecprop_element(relations, opf::reference_property(r)));
        }
        return r;
    }

    nbx_test::object_test_model m;
    opf::object* parent;
    opf::object* pa;
    opf::object* pb;
    opf::object* child;
    opf::object* ca;
    opf::object* cb;
    opf::object* x;
    opf::object* relation;
};

using objects = std::vector<opf::object*>;

TEST(TableLineage, RelationsLeadToTheTablesAndColumnsAtTheirEnds) {
    lineage l;
    l.m.commit();
    EXPECT_TRUE(NBXTableOrView::hasFKs(l.child));
    EXPECT_FALSE(NBXTableOrView::hasFKs(l.parent));

    objects out;
    NBXTableOrView::allChildTables(l.parent, out, false);
    EXPECT_EQ(out, objects{l.child});
    out.clear();
    NBXTableOrView::allChildColumns(l.parent, out, false);
    EXPECT_EQ(out, (objects{l.ca, l.cb}));
    out.clear();
    NBXTableOrView::allChildColumns(l.parent, out, true);
    EXPECT_EQ(out, objects{l.ca}) << "the walk stops at the first column found";
    out.clear();
    NBXTableOrView::allParentColumns(l.child, out, false);
    EXPECT_EQ(out, (objects{l.pa, l.pb}));
    out.clear();
    NBXTableOrView::allParentColumns(l.parent, out, false);
    EXPECT_TRUE(out.empty());
}

TEST(TableLineage, AColumnPairedTwiceIsListedOnce) {
    lineage l;
    // A second relation from C to P migrating PA into the same column CA.
    l.relate(l.child, l.parent, {{l.pa, l.ca}});
    l.m.commit();
    objects out;
    NBXTableOrView::allChildColumns(l.parent, out, false);
    EXPECT_EQ(out, (objects{l.ca, l.cb}));
    out.clear();
    NBXTableOrView::allChildTables(l.parent, out, false);
    EXPECT_EQ(out, (objects{l.child, l.child})) << "one entry per relation";
}

TEST(TableLineage, ATableUnderAnotherObjectIsNested) {
    nbx_test::object_test_model m;
    opf::object* top = m.create(type::table, nullptr, "T");
    opf::object* nested = m.create(type::table, top, "N");
    m.commit();
    EXPECT_FALSE(NBXTableOrView::isNested(top));
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(NBXTableOrView::isNested(nested));
    EXPECT_TRUE(NBXTableOrView::isNested(nullptr));
}

struct key_and_index : column_order_fixture {
    key_and_index() {
        EXPECT_TRUE(joinKey(a));
        EXPECT_TRUE(joinKey(b));
        unique = m.create(type::key_constraint, table, "UQ");
        EXPECT_TRUE(m.set(unique, key_type, opf::short_property(0)));
        EXPECT_TRUE(unique->append_vecprop_element(key_columns, opf::reference_property(a)));
        index = m.create(type::index, table, "IX");
        member = m.create(type::index_member, index);
        EXPECT_TRUE(m.set(member, index_member_column, opf::reference_property(a)));
        m.commit();
    }
    bool inKey(const opf::object* k, const opf::object* column) const {
        return opf::vector_prop_object_position(k, column, key_columns) < opf::vector_prop_size(k, key_columns);
    }
    opf::object* unique = nullptr;
    opf::object* index = nullptr;
    opf::object* member = nullptr;
};

TEST(TableLineage, RemovingAColumnTakesItOutOfKeysAndIndexes) {
    key_and_index t;
    const std::string before = t.m.bytes();
    t.m.begin();
    ASSERT_TRUE(NBXTableOrView::removeColumnFromKeysAndIndexes(t.table, t.a));
    t.m.commit();
    EXPECT_EQ(t.keyOrder(), (table_kinds_test::names{"B"}));
    EXPECT_FALSE(t.inKey(t.unique, t.a));
    std::vector<opf::object*> members;
    opf::children_by_type(t.index, members, type::index_member);
    EXPECT_TRUE(members.empty());
    EXPECT_FALSE(t.a->has_local_property(430)) << "the removal marker is never left stored";

    t.m.model().undo();
    EXPECT_TRUE(column_order_fixture::sameModel(t.m.bytes(), before));
}

TEST(TableLineage, AnIdentifyingForeignKeyColumnStaysInThePrimaryKeyOnly) {
    key_and_index t;
    ASSERT_NE(t.identifyingFk(t.a), nullptr);
    t.m.begin();
    ASSERT_TRUE(NBXTableOrView::removeColumnFromKeysAndIndexes(t.table, t.a));
    t.m.commit();
    EXPECT_EQ(t.keyOrder(), (table_kinds_test::names{"A", "B"}));
    EXPECT_FALSE(t.inKey(t.unique, t.a)) << "a unique key gives it up";
    std::vector<opf::object*> members;
    opf::children_by_type(t.index, members, type::index_member);
    EXPECT_TRUE(members.empty());
}

TEST(TableLineage, AColumnInNoKeyOrIndexChangesNothing) {
    key_and_index t;
    const std::string before = t.m.bytes();
    t.m.begin();
    EXPECT_TRUE(NBXTableOrView::removeColumnFromKeysAndIndexes(t.table, t.d));
    t.m.commit();
    EXPECT_EQ(t.m.bytes(), before);
}

TEST(TableLineage, MigratedColumnsAreForeignKeysOrNamedAfterAParentColumn) {
    constexpr std::uint32_t parent_column_of_migrated_column = 809;
    lineage l;
    opf::object* renamed = l.m.create(type::column, l.child, "NAMED_AFTER_PA");
    ASSERT_TRUE(l.m.set(renamed, parent_column_of_migrated_column, opf::reference_property(l.pa)));
    opf::object* view = l.m.create(type::view, nullptr, "V");
    opf::object* view_column = l.m.create(type::view_column, view, "VA");
    ASSERT_TRUE(l.m.set(view_column, parent_column_of_migrated_column, opf::reference_property(l.pa)));
    l.m.commit();
    struct column_case {
        const opf::object* column;
        bool migrated;
    };
    const column_case cases[] = {
        {l.ca, true},          // a foreign key of R
        {renamed, true},       // named by the migrated-column macro
        {l.x, false},          // an ordinary column of the child
        {l.pa, false},         // a parent column
        {view_column, false},  // only table columns are migrated
        {nullptr, false},
    };
    for (const column_case& c : cases)
        EXPECT_EQ(NBXTableOrViewDomain::isMigratedColumn(c.column), c.migrated)
            << (c.column != nullptr ? opf::object_name(c.column) : std::string("null"));
}

}  // namespace
