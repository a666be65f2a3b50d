// Database kinds and families: identity queries and the family and version
// tests, over every kind.

#include <gtest/gtest.h>

#include <set>

#include "catalog/datatype_text.h"
#include "catalog/kind_table.h"
#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/database_families.h"

namespace nbx {
namespace {

struct family_case {
    const char* family;
    std::set<std::uint32_t> kinds;
    bool (*test)(std::uint32_t);
    const char* folder;
};

const family_case families[] = {
    {"Oracle", {53, 35, 61, 62, 343, 358, 359}, NBXDatabaseOracle::isOracleDatabase, "Oracle"},
    {"MySQL", {166, 167, 305, 196, 357}, NBXDatabaseMySQL::isMySQLDatabase, "MySQL"},
    {"ODBC", {168}, NBXDatabaseODBC::isODBCDatabase, "ODBC"},
    {"SQL Server",
     {197, 169, 170, 306, 348, 349, 350, 351, 276, 253, 254},
     NBXDatabaseSQLServer::isSQLServerDatabase,
     "SQL Server"},
    {"DB2 LUW", {210, 211, 212, 213, 252, 347}, NBXDatabaseDB2::isDB2Database, "DB2"},
    {"DB2 z/OS", {228, 229, 230}, NBXDatabaseDB2zOS::isDB2zOSDatabase, "DB2"},
    {"Access", {214, 215, 277}, NBXDatabaseAccess::isAccessDatabase, "Access"},
    {"PostgreSQL",
     {216, 217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361},
     NBXDatabasePSQL::isPSQLDatabase,
     "Postgres"},
    {"Logical", {321, 322}, NBXDatabaseLogical::isLogicalDatabase, nullptr},
    {"c-treeACE", {337}, NBXDatabaseCtree::isCtreeDatabase, "ctreeACE"},
};

TEST(DatabaseKinds, FiftyOneKindsOfWhich253AloneHasNoClass) {
    EXPECT_EQ(catalog::kindRows().size(), 50u);
    std::size_t kinds = 0;
    for (std::uint32_t id = 0; id < 1000; ++id) kinds += NBXDatabase::isDatabaseObject(id) ? 1 : 0;
    EXPECT_EQ(kinds, 51u);
    EXPECT_EQ(catalog::findKind(253), nullptr);
    for (const catalog::kind_row& row : catalog::kindRows()) EXPECT_EQ(catalog::findKind(row.kind), &row) << row.kind;
    EXPECT_EQ(catalog::findKind(0xFFFFFFFFu), nullptr);
    EXPECT_TRUE(NBXDatabase::isDatabaseObject(253));
    EXPECT_FALSE(NBXDatabase::isDatabaseObject(34));
    EXPECT_FALSE(NBXDatabase::isDatabaseObject(0));
    EXPECT_FALSE(NBXDatabase::isDatabaseObject(362));
}

TEST(DatabaseKinds, EachFamilyTestIsTrueExactlyForItsKinds) {
    for (const family_case& f : families) {
        for (std::uint32_t id = 0; id < 400; ++id)
            EXPECT_EQ(f.test(id), f.kinds.count(id) == 1) << f.family << " " << id;
        for (std::uint32_t kind : f.kinds) {
            EXPECT_TRUE(NBXDatabase::isDatabaseObject(kind)) << kind;
            if (f.folder) {
                EXPECT_EQ(NBXDatabase::databaseScriptsFolder(kind), f.folder) << kind;
            }
        }
    }
}

// The form a kind writes datatypes in is that of its family, whatever id asks.
TEST(DatabaseKinds, DatatypeFormIsThatOfTheFamily) {
    using catalog::datatype_form;
    for (std::uint32_t id = 0; id < 400; ++id) {
        datatype_form expected = datatype_form::common;
        if (NBXDatabaseOracle::isOracleDatabase(id))
            expected = datatype_form::oracle;
        else if (NBXDatabaseDB2::isDB2Database(id) || NBXDatabaseDB2zOS::isDB2zOSDatabase(id))
            expected = datatype_form::db2;
        else if (NBXDatabasePSQL::isPSQLDatabase(id))
            expected = datatype_form::postgresql;
        else if (NBXDatabaseMySQL::isMySQLDatabase(id))
            expected = datatype_form::mysql;
        EXPECT_EQ(catalog::datatypeFormOf(id), expected) << id;
    }
    EXPECT_EQ(catalog::datatypeFormOf(0xFFFFFFFFu), datatype_form::common);
}

TEST(DatabaseKinds, EveryVersionClassNamesAKnownBaseAndAnAttributeInTheVersionRange) {
    nbx_test::domain_framework();  // names and attributes are the version types' defaults
    for (const catalog::kind_row& row : catalog::kindRows()) {
        EXPECT_TRUE(row.base == 34 || catalog::findKind(row.base)) << row.kind;
        const std::uint32_t attribute = NBXDatabase::databaseAttribute(row.kind);
        EXPECT_GT(attribute, 1500u) << row.kind;
        EXPECT_LE(attribute, 2400u) << row.kind;
        EXPECT_FALSE(NBXDatabase::databaseName(row.kind).empty()) << row.kind;
    }
}

TEST(DatabaseKinds, NamesAttributesAndFolders) {
    nbx_test::domain_framework();  // names and attributes are the version types' defaults
    struct row {
        std::uint32_t kind;
        const char* name;
        std::uint32_t attribute;
        const char* folder;
    };
    const row rows[] = {
        {53, "Oracle8i", 1501, "Oracle"},
        {359, "Oracle19c", 1507, "Oracle"},
        {196, "MySQL 5.7", 1602, "MySQL"},
        {305, "MySQL 5.5", 1603, "MySQL"},
        {254, "SQL Server Compact 3.5", 1804, "SQL Server"},
        {253, "", 1500, "SQL Server"},
        {321, "Logical", 2300, "Logical"},
        {322, "Logical", 2300, "Conceptual"},
        {337, "c-treeACE 10", 2400, "ctreeACE"},
        {361, "PostgreSQL 13", 2112, "Postgres"},
        {34, "", 1500, ""},
        {0, "", 1500, ""},
    };
    for (const row& r : rows) {
        EXPECT_EQ(NBXDatabase::databaseName(r.kind), r.name) << r.kind;
        EXPECT_EQ(NBXDatabase::databaseAttribute(r.kind), r.attribute) << r.kind;
        EXPECT_EQ(NBXDatabase::databaseScriptsFolder(r.kind), r.folder) << r.kind;
    }
    EXPECT_EQ(NBXDatabase::defaultTypeName(62), "VARCHAR2");
    EXPECT_EQ(NBXDatabase::defaultTypeName(254), "nchar");
    EXPECT_EQ(NBXDatabase::defaultTypeName(361), "varchar");
    EXPECT_EQ(NBXDatabase::defaultTypeName(322), "Undefined");
    EXPECT_EQ(NBXDatabase::defaultTypeName(34), "CHARACTER");
    EXPECT_EQ(NBXDatabase::defaultType, 62u);
}

TEST(DatabaseKinds, VersionTestsHoldFromTheirFirstVersionOn) {
    struct row {
        const char* test;
        bool (*fn)(std::uint32_t);
        std::set<std::uint32_t> kinds;
    };
    const row rows[] = {
        {"Oracle is9i", NBXDatabaseOracle::is9i, {35, 61, 62, 343, 358, 359}},
        {"Oracle is10g", NBXDatabaseOracle::is10g, {61, 62, 343, 358, 359}},
        {"Oracle is11g", NBXDatabaseOracle::is11g, {62, 343, 358, 359}},
        {"Oracle is12c", NBXDatabaseOracle::is12c, {343, 358, 359}},
        {"MySQL is55", NBXDatabaseMySQL::is55, {305, 196, 357}},
        {"MySQL is80", NBXDatabaseMySQL::is80, {357}},
        {"SQL Server 2008", NBXDatabaseSQLServer::isSQLServer2008, {170, 306, 348, 349, 350, 351, 276}},
        {"SQL Server 2012", NBXDatabaseSQLServer::is2012, {306, 348, 349, 350, 351}},
        {"SQL Server 2016", NBXDatabaseSQLServer::is2016, {349, 350, 351}},
        {"SQL Server Azure", NBXDatabaseSQLServer::isSQLServerAzure, {276}},
        {"SQL Server CE", NBXDatabaseSQLServer::isSQLServerCE, {253, 254}},
        {"SQL Server users", NBXDatabaseSQLServer::supportsUsers, {197, 169, 170, 306, 348, 349, 350, 351, 276}},
        {"DB2 is8", NBXDatabaseDB2::is8, {211, 212, 213, 252, 347}},
        {"DB2 is9", NBXDatabaseDB2::is9, {212, 213, 252, 347}},
        {"DB2 is9_5", NBXDatabaseDB2::is9_5, {213, 252, 347}},
        {"DB2 is9_7", NBXDatabaseDB2::is9_7, {252, 347}},
        {"DB2 is10_5", NBXDatabaseDB2::is10_5, {347}},
        {"z/OS is8", NBXDatabaseDB2zOS::is8, {229, 230}},
        {"z/OS is9", NBXDatabaseDB2zOS::is9, {230}},
        {"PSQL is82", NBXDatabasePSQL::is82, {216, 217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361}},
        {"PSQL is83", NBXDatabasePSQL::is83, {217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361}},
        {"PSQL is84", NBXDatabasePSQL::is84, {250, 275, 342, 352, 353, 354, 355, 356, 360, 361}},
        {"PSQL is90", NBXDatabasePSQL::is90, {275, 342, 352, 353, 354, 355, 356, 360, 361}},
        {"PSQL is93", NBXDatabasePSQL::is93, {342, 352, 353, 354, 355, 356, 360, 361}},
        {"PSQL is100", NBXDatabasePSQL::is100, {355, 356, 360, 361}},
        {"PSQL is110", NBXDatabasePSQL::is110, {356, 360, 361}},
        {"PSQL is120", NBXDatabasePSQL::is120, {360, 361}},
    };
    for (const row& r : rows)
        for (std::uint32_t id = 0; id < 400; ++id) EXPECT_EQ(r.fn(id), r.kinds.count(id) == 1) << r.test << " " << id;
    EXPECT_TRUE(NBXDatabase::isDB2Family(228));
    EXPECT_TRUE(NBXDatabase::isDB2Family(347));
    EXPECT_FALSE(NBXDatabase::isDB2Family(214));
    EXPECT_TRUE(NBXDatabaseADO::isADODatabase(0));
    EXPECT_TRUE(NBXDatabaseADO::isADODatabase(62));
}

TEST(DatabaseKinds, SameDatabaseFamilyFollowsTheOneWaySqlServerRule) {
    struct row {
        std::uint32_t from, to;
        bool same;
    };
    const row rows[] = {
        {168, 168, true}, {168, 166, false}, {321, 322, true}, {322, 321, true},  {170, 306, false},
        {197, 254, true}, {254, 197, false}, {169, 276, true}, {276, 169, false}, {306, 169, true},
        {197, 351, true}, {351, 197, false}, {254, 254, true}, {254, 253, false}, {53, 359, true},
        {166, 357, true}, {210, 228, false}, {228, 230, true}, {214, 277, true},  {216, 361, true},
        {337, 337, true}, {34, 34, false},   {62, 166, false}, {276, 306, false}, {169, 170, true},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::isSameDatabaseFamily(r.from, r.to), r.same) << r.from << "->" << r.to;
}

TEST(DatabaseKinds, SameScriptFamilyIsSymmetricAndSplitsAccessVersions) {
    struct row {
        std::uint32_t a, b;
        bool same;
    };
    const row rows[] = {{197, 254, true}, {254, 276, true},  {253, 254, true}, {214, 277, false}, {214, 214, false},
                        {321, 322, true}, {228, 210, false}, {62, 53, true},   {337, 337, true},  {34, 34, false}};
    for (const row& r : rows) {
        EXPECT_EQ(NBXDatabase::sameScriptFamily(r.a, r.b), r.same) << r.a << "," << r.b;
        EXPECT_EQ(NBXDatabase::sameScriptFamily(r.b, r.a), r.same) << r.b << "," << r.a;
    }
}

}  // namespace
}  // namespace nbx
