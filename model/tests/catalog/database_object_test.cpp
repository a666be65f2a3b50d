// A database object reads its version's name, datatype catalog and default
// type name when it holds none of its own.

#include <gtest/gtest.h>

#include <string>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "opf/transaction_object.h"
#include "tables/dependency_decisions.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

TEST(DatabaseObject, ReadsItsVersionDefaultsUnlessItHoldsItsOwn) {
    struct case_row {
        std::uint32_t kind;
        const char* name;
        const char* default_type;
        std::size_t datatypes;
    };
    const case_row cases[] = {
        {62, "Oracle11g", "VARCHAR2", 77},
        {359, "Oracle19c", "VARCHAR2", 77},
        {322, "Logical", "Undefined", 30},
        {361, "PostgreSQL 13", "varchar", 52},
        {254, "SQL Server Compact 3.5", "nchar", 20},
    };
    for (const case_row& c : cases) {
        catalog_model m(c.kind);
        opf::object* db = m.database();
        std::string text;
        // A new database object is named "Database" by the naming rules; without
        // a name of its own it reads its version's.
        EXPECT_TRUE(getStringProperty(db, 1, text)) << c.kind;
        EXPECT_EQ(text, "Database");
        {
            opf::transaction_object t(m.model(), "Unname");
            EXPECT_TRUE(db->delete_property(1));
            EXPECT_TRUE(t.commit());
        }
        EXPECT_TRUE(getStringProperty(db, 1, text)) << c.kind;
        EXPECT_EQ(text, c.name);
        EXPECT_TRUE(getStringProperty(db, 230, text)) << c.kind;
        EXPECT_EQ(text, c.default_type);
        const opf::value_ref catalog = db->read_property(118);
        ASSERT_NE(catalog.as_vector(), nullptr) << c.kind;
        EXPECT_EQ(catalog.as_vector()->elements().size(), c.datatypes) << c.kind;

        m.set<std::string>(db, 1, "Production");
        EXPECT_TRUE(getStringProperty(db, 1, text));
        EXPECT_EQ(text, "Production");
    }
}

TEST(DatabaseObject, CreateDatabaseMakesAnObjectOfTheKindWithoutMakingItCurrent) {
    catalog_model m(62);
    opf::transaction_object t(m.model(), "Create");
    opf::object* created = NBXDatabase::createDatabase(m.model(), 361);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->type(), 361u);
    EXPECT_EQ(created->owner(), m.root());
    EXPECT_EQ(NBXModel::database(m.model()), m.database());
    EXPECT_EQ(NBXDatabase::createDatabase(nullptr, 361), nullptr);
}

TEST(DatabaseObject, StorageTypeNameIsTheKindsNameOfItsStorageObjects) {
    catalog_model m(62);
    EXPECT_EQ(NBXDatabase::storageTypeName(62, m.model()), NBXModel::metaNameObj(m.model(), 37, 62));
    EXPECT_FALSE(NBXDatabase::storageTypeName(62, m.model()).empty());
    EXPECT_EQ(NBXDatabase::storageTypeName(229, m.model()), NBXModel::metaNameObj(m.model(), 236, 229));
    EXPECT_EQ(NBXDatabase::storageTypeName(306, m.model()), "");
    EXPECT_EQ(NBXDatabase::storageTypeName(166, nullptr), "");
}

TEST(DatabaseObject, OnlyAMySQLModelFollowsTheCharacterSetsCollation) {
    for (const std::uint32_t kind : {166u, 357u, 62u, 306u, 361u, 321u}) {
        catalog_model m(kind);
        const bool mysql = kind == 166 || kind == 357;
        EXPECT_EQ(tables::decisions::isMySQLDatabaseModel(m.root(), 621), mysql) << kind;
    }
    EXPECT_FALSE(tables::decisions::isMySQLDatabaseModel(nullptr, 621));
}

}  // namespace
}  // namespace nbx
