// The database kind of an object's model and its family tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/meta_model.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;

TEST(DatabaseKind, PredecessorVersionsComeNewestFirst) {
    nbx_test::domain_framework();
    std::vector<std::uint32_t> kinds;
    NBXObject::parentDatabaseTypes(359, kinds);
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{359, 358, 343, 62, 61, 35, 53}));
}

TEST(DatabaseKind, AModelWithoutDatabaseIsGenericAndOfNoFamily) {
    nbx_test::object_test_model m;
    ASSERT_TRUE(m.dropDatabase());
    opf::object* table = m.create(type::table, nullptr, "T");
    EXPECT_EQ(NBXObject::databaseType(table), type::generic_database);
    EXPECT_FALSE(NBXObject::isSQLServer(table));
    EXPECT_FALSE(NBXObject::isLogical(table));
    EXPECT_TRUE(NBXObject::supportsSchemas(table));
}

struct family_case {
    std::uint32_t kind;
    const char* test_name;
    std::function<bool(const opf::object*)> test;
};

TEST(DatabaseKind, EachKindAnswersItsFamilyTestOnly) {
    const std::vector<std::pair<const char*, std::function<bool(const opf::object*)>>> tests = {
        {"isOracle", NBXObject::isOracle},
        {"isMySQL", NBXObject::isMySQL},
        {"isSQLServer", NBXObject::isSQLServer},
        {"isSQLServer2012", NBXObject::isSQLServer2012},
        {"isSQLServerAzure", NBXObject::isSQLServerAzure},
        {"isDB2", NBXObject::isDB2},
        {"isDB2zOS", NBXObject::isDB2zOS},
        {"isAccess", NBXObject::isAccess},
        {"isPSQL", NBXObject::isPSQL},
        {"isODBC", NBXObject::isODBC},
        {"isLogical", NBXObject::isLogical},
        {"isCtree", NBXObject::isCtree},
    };
    const struct {
        std::uint32_t kind;
        std::vector<const char*> true_tests;
    } cases[] = {
        {359, {"isOracle"}},
        {53, {"isOracle"}},
        {357, {"isMySQL"}},
        {350, {"isSQLServer", "isSQLServer2012"}},
        {276, {"isSQLServer", "isSQLServerAzure"}},
        {229, {"isDB2zOS"}},
        {277, {"isAccess"}},
        {168, {"isODBC"}},
        {321, {"isLogical"}},
        {322, {"isLogical"}},
        {337, {"isCtree"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.kind), nullptr);
        opf::object* table = m.create(type::table, nullptr, "T");
        EXPECT_EQ(NBXObject::databaseType(table), c.kind);
        for (const auto& [name, test] : tests) {
            bool expected = false;
            for (const char* t : c.true_tests) expected = expected || std::string(t) == name;
            EXPECT_EQ(test(table), expected) << name;
        }
    }
}

TEST(DatabaseKind, LogicalModelsHaveNoSchemas) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::logical), nullptr);
    EXPECT_FALSE(NBXObject::supportsSchemas(m.create(type::table, nullptr, "T")));
}

TEST(DatabaseKind, MetaObjectFollowsTheContainmentPath) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_NE(NBXObject::metaObject(column), nullptr);
    EXPECT_EQ(NBXObject::metaObject(column)->id(), type::column);
    EXPECT_EQ(NBXObject::metaObject(m.root())->id(), opf::meta_type::model);
    EXPECT_TRUE(NBXObject::isPhysical(table));
    EXPECT_TRUE(NBXObject::isSQLObject(m.root()));
}

// Which children the model lets a user create under an object: those its
// meta type holds, following the object's containment path.
struct create_child_case {
    const char* what;
    std::uint32_t child;
    bool under_column;  // else under the table
    bool allowed;
};
const create_child_case create_child_cases[] = {
    {"a column under a table", type::column, false, true},
    {"a check constraint under a column", type::column_check_constraint, true, true},
    {"a table check constraint under a table", type::table_check_constraint, false, true},
    {"a column check constraint under a table", type::column_check_constraint, false, false},
};

TEST(DatabaseKind, AUserMayCreateTheChildrenTheObjectsTypeHolds) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::postgresql_9_3), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_NE(column, nullptr);
    for (const create_child_case& c : create_child_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NBXObject::userCanCreateNewObj(c.under_column ? column : table, c.child), c.allowed);
    }
    EXPECT_FALSE(NBXObject::userCanCreateNewObj(nullptr, type::column)) << "no object, nothing to create under";
}

}  // namespace
