// Designators of indexes: the role of each index on a table with a primary
// key, two unique keys and two plain indexes, and clustering per database.

#include <string>
#include <vector>

#include "keys_fixture.h"

namespace keys_test {
namespace {

TEST_F(KeysTest, EachIndexShowsItsRole) {
    opf::object* pk = key(NBXKeyConstraint::Primary, {a});
    opf::object* ak1 = key(NBXKeyConstraint::Unique, {b});
    opf::object* ak2 = key(NBXKeyConstraint::Unique, {c});
    opf::object* unique_index = plainIndex({b, c}, true);
    opf::object* plain = plainIndex({c});
    ASSERT_NE(plain, nullptr);
    m.commit();
    struct designator_case {
        opf::object* index;
        const char* text;
    };
    // The default database is SQL Server: the primary-key index is clustered.
    for (const designator_case& each :
         {designator_case{NBXKeyConstraint::index(pk), "C,P"}, designator_case{NBXKeyConstraint::index(ak1), "U1"},
          designator_case{NBXKeyConstraint::index(ak2), "U2"}, designator_case{unique_index, "Q1"},
          designator_case{plain, "I1"}}) {
        EXPECT_EQ(NBXIndex::indexDesignator(each.index), each.text);
        EXPECT_EQ(nbx::NBXObject::stringProp(each.index, designator), each.text);
    }
    EXPECT_EQ(nbx::NBXObject::stringProp(ak2, designator), "U2") << "a key reads its index's designator";
}

TEST_F(KeysTest, ClusteringShowsOnlyWhereTheDatabaseHasIt) {
    struct clustering_case {
        std::uint32_t database;
        const char* primary;
        const char* clustered_plain;
    };
    for (const clustering_case& each : {clustering_case{sql_server, "C,P", "C,I1"}, clustering_case{oracle, "P", "I1"},
                                        clustering_case{db2, "P", "C,I1"}}) {
        SCOPED_TRACE(each.database);
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(each.database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* column = model.create(type::column, t, "A");
        opf::object* k = model.create(type::key_constraint, t);
        ASSERT_TRUE(model.set(k, key_type, opf::short_property(NBXKeyConstraint::Primary)));
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, column));
        if (each.database == db2) {
            ASSERT_TRUE(model.set(NBXKeyConstraint::index(k), clustered, opf::bool_property(true)));
        }
        opf::object* plain = model.create(type::index, t);
        ASSERT_NE(NBXIndex::addColumn(plain, column), nullptr);
        model.commit();
        EXPECT_EQ(NBXIndex::indexDesignator(NBXKeyConstraint::index(k)), each.database == db2 ? "C,P" : each.primary);
        ASSERT_TRUE(model.set(plain, clustered, opf::bool_property(true)));
        model.commit();
        EXPECT_EQ(NBXIndex::indexDesignator(plain), each.clustered_plain);
        if (each.database == sql_server) {
            EXPECT_EQ(NBXIndex::indexDesignator(NBXKeyConstraint::index(k)), "P")
                << "another clustered index takes the primary key's default";
        }
    }
}

}  // namespace
}  // namespace keys_test
