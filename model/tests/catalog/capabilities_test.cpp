// Capabilities, limits, delimiters and keyword lists per kind.

#include <gtest/gtest.h>

#include <set>

#include "nbx/database.h"
#include "nbx/database_families.h"

namespace nbx {
namespace {

// One representative of every family and version group, plus ids that are no kind.
const std::uint32_t all_kinds[] = {53,  35,  61,  62,  343, 358, 359, 166, 167, 305, 196, 357, 168, 197,
                                   169, 170, 306, 348, 349, 350, 351, 276, 253, 254, 210, 211, 212, 213,
                                   252, 347, 228, 229, 230, 214, 215, 277, 216, 217, 250, 275, 342, 352,
                                   353, 354, 355, 356, 360, 361, 321, 322, 337, 34,  0,   999};

struct capability_case {
    const char* name;
    bool (*query)(std::uint32_t);
    std::set<std::uint32_t> true_for;
};

const std::set<std::uint32_t> oracle{53, 35, 61, 62, 343, 358, 359};
const std::set<std::uint32_t> mysql{166, 167, 305, 196, 357};
const std::set<std::uint32_t> sql_server{197, 169, 170, 306, 348, 349, 350, 351, 276};
const std::set<std::uint32_t> compact{253, 254};
const std::set<std::uint32_t> db2{210, 211, 212, 213, 252, 347};
const std::set<std::uint32_t> zos{228, 229, 230};
const std::set<std::uint32_t> access{214, 215, 277};
const std::set<std::uint32_t> pg{216, 217, 250, 275, 342, 352, 353, 354, 355, 356, 360, 361};

std::set<std::uint32_t> join(std::initializer_list<std::set<std::uint32_t>> sets) {
    std::set<std::uint32_t> out;
    for (const auto& s : sets) out.insert(s.begin(), s.end());
    return out;
}

std::set<std::uint32_t> all_but(std::initializer_list<std::uint32_t> excluded) {
    std::set<std::uint32_t> out(std::begin(all_kinds), std::end(all_kinds));
    for (std::uint32_t k : excluded) out.erase(k);
    return out;
}

std::set<std::uint32_t> all_but(const std::set<std::uint32_t>& excluded) {
    std::set<std::uint32_t> out(std::begin(all_kinds), std::end(all_kinds));
    for (std::uint32_t k : excluded) out.erase(k);
    return out;
}

TEST(Capabilities, YesNoAnswersOverEveryKind) {
    const capability_case cases[] = {
        {"supportsViews", NBXDatabase::supportsViews, all_but({321, 322})},
        {"supportsIndexes", NBXDatabase::supportsIndexes, all_but({321, 322})},
        {"supportsSchemas", NBXDatabase::supportsSchemas, all_but({321, 322})},
        {"allowsObjectTypeWithNoAtts", NBXDatabase::allowsObjectTypeWithNoAtts, all_but(oracle)},
        {"userCanChangePKConstraintName", NBXDatabase::userCanChangePKConstraintName, all_but(mysql)},
        {"datatypesAreUpperCase", NBXDatabase::datatypesAreUpperCase, all_but(join({sql_server, compact}))},
        {"requiresIndexColumnsToBeInSameOrderAsKey", NBXDatabase::requiresIndexColumnsToBeInSameOrderAsKey,
         join({mysql, sql_server, compact, access, {34, 0, 999}})},
        {"supportsCompositeType", NBXDatabase::supportsCompositeType, join({oracle, pg, {212, 213, 252, 347}})},
        {"supportsComputedColumns", NBXDatabase::supportsComputedColumns,
         join({{62, 343, 358, 359}, sql_server, compact, db2})},
        {"supportsArrayTypes", NBXDatabase::supportsArrayTypes, join({oracle, pg, {213, 252, 347}})},
        {"supportsTableTypes", NBXDatabase::supportsTableTypes,
         join({oracle, {170, 306, 348, 349, 350, 351, 276}, {275, 342, 352, 353, 354, 355, 356, 360, 361}})},
        {"supportsExternalTypes", NBXDatabase::supportsExternalTypes,
         join({{169, 170, 306, 348, 349, 350, 351}, db2, pg})},
        {"supportsAliasTypes", NBXDatabase::supportsAliasTypes, join({sql_server, compact, db2, zos, access})},
        {"supportsStorage", NBXDatabase::supportsStorage, join({oracle, db2, zos, pg})},
        {"supportsNotNullConstraints", NBXDatabase::supportsNotNullConstraints, oracle},
        {"supportsDefaultConstraints", NBXDatabase::supportsDefaultConstraints, join({sql_server, compact})},
        {"usesODBC", NBXDatabase::usesODBC, join({{168, 337}, sql_server})},
        {"supportsExternalAuthentication", NBXDatabase::supportsExternalAuthentication,
         join({oracle, sql_server, compact})},
        {"supportsPortsConnection", NBXDatabase::supportsPortsConnection, join({mysql, pg})},
        {"supportsREFDatatype", NBXDatabase::supportsREFDatatype, join({oracle, db2})},
        {"allowsDatatypeLengthModifiers", NBXDatabase::allowsDatatypeLengthModifiers, join({db2, zos, {337}})},
        {"supportsTableInheritence", NBXDatabase::supportsTableInheritence, pg},
        {"supportsIndexClusterOption", NBXDatabase::supportsIndexClusterOption, join({sql_server, compact, db2, zos})},
        {"supportsSequences", NBXDatabase::supportsSequences, join({oracle, db2, zos})},
        {"supportsIndexBasedRelations", NBXDatabase::supportsIndexBasedRelations, join({sql_server, mysql, zos})},
        {"supportsIndexMemberExpressions", NBXDatabase::supportsIndexMemberExpressions, join({oracle, pg, zos})},
        {"autoCreatesFKIndexes", NBXDatabase::autoCreatesFKIndexes, {}},
    };
    for (const capability_case& c : cases)
        for (std::uint32_t kind : all_kinds)
            EXPECT_EQ(c.query(kind), c.true_for.count(kind) == 1) << c.name << " " << kind;
}

TEST(Capabilities, NameAndCommentLimits) {
    struct row {
        std::uint32_t kind, type;
        std::uint16_t name;
        std::uint32_t comment;
    };
    const row rows[] = {
        {62, 6, 128, 0},    {62, 7, 128, 0},       {166, 6, 64, 60},      {166, 7, 64, 255},   {166, 14, 64, 0},
        {168, 6, 256, 256}, {351, 6, 128, 2000},   {254, 6, 128, 2000},   {212, 6, 128, 254},  {230, 19, 8, 254},
        {230, 37, 8, 254},  {230, 236, 24, 254},   {230, 6, 128, 254},    {215, 6, 128, 2000}, {361, 6, 63, 0},
        {216, 7, 63, 0},    {321, 6, 512, 200000}, {322, 6, 512, 200000}, {337, 6, 64, 256},   {34, 6, 255, 0},
        {999, 6, 255, 0},
        // From MySQL 5.5 on a table's comment holds 2048 characters, a column's 1024.
        {305, 6, 64, 2048},
        {357, 6, 64, 2048},
        {357, 7, 64, 1024},
        {196, 14, 64, 0},
    };
    for (const row& r : rows) {
        EXPECT_EQ(NBXDatabase::maximumNameLength(r.kind, r.type), r.name) << r.kind << "/" << r.type;
        EXPECT_EQ(NBXDatabase::maximumCommentLength(r.kind, r.type), r.comment) << r.kind << "/" << r.type;
    }
}

TEST(Capabilities, ValuedAnswers) {
    EXPECT_EQ(NBXDatabase::defaultPortsConnection(357), 3306);
    EXPECT_EQ(NBXDatabase::defaultPortsConnection(361), 5432);
    EXPECT_EQ(NBXDatabase::defaultPortsConnection(62), -1);
    EXPECT_EQ(NBXDatabase::storageObjectType(62), 37u);
    EXPECT_EQ(NBXDatabase::storageObjectType(229), 236u);
    EXPECT_EQ(NBXDatabase::storageObjectType(351), 0u);
    EXPECT_EQ(NBXDatabase::storagePropertyType(361), 131u);
    EXPECT_EQ(NBXDatabase::storagePropertyType(228), 979u);
    EXPECT_EQ(NBXDatabase::storagePropertyType(166), 0u);
    EXPECT_EQ(NBXDatabase::progLangName(62), "PL/SQL");
    EXPECT_EQ(NBXDatabase::progLangName(254), "Transact/SQL");
    EXPECT_EQ(NBXDatabase::progLangName(216), "PL/PGSQL");
    EXPECT_EQ(NBXDatabase::progLangName(166), "Program/SQL");
}

TEST(Capabilities, SpecialCharactersDelimitersAndHints) {
    const std::string shared = NBXDatabase::specialCharacters(62);
    ASSERT_EQ(shared.size(), 31u);
    EXPECT_EQ(shared.substr(0, 2), " \t");
    for (char c : std::string(",#$_|")) EXPECT_EQ(shared.find(c), std::string::npos) << c;
    const std::string sqlServer = NBXDatabase::specialCharacters(351);
    EXPECT_EQ(sqlServer.size(), 31u);
    EXPECT_EQ(sqlServer.back(), '.');
    EXPECT_EQ(sqlServer.find('.'), 30u);
    EXPECT_EQ(NBXDatabase::specialCharacters(214), "");
    EXPECT_EQ(NBXDatabase::specialCharacters(322), "");
    EXPECT_EQ(NBXDatabase::specialCharacters(337), shared);
    EXPECT_EQ(NBXDatabaseSQLServer::specialCharacters(), sqlServer);

    const std::string delim = NBXDatabase::statementDelim(254);
    EXPECT_EQ(delim.size(), 6u);
    EXPECT_EQ(delim.find('\n'), std::string::npos);
    EXPECT_EQ(delim, "\\nGO\\n");
    EXPECT_EQ(NBXDatabase::statementDelim(62), ";\\n");
    EXPECT_EQ(NBXDatabase::statementProgLangDelim(351), "GO\\n");
    EXPECT_EQ(NBXDatabase::statementProgLangDelim(166), "//\\n");
    EXPECT_EQ(NBXDatabase::statementProgLangDelim(361), ";\\n");
    EXPECT_EQ(NBXDatabase::statementProgLangDelim(62), "/\\n");

    EXPECT_TRUE(NBXDatabase::connectHint(62).ends_with("<user> AS SYSDBA.  Use 32bit Client."));
    EXPECT_EQ(NBXDatabase::connectHint(254).rfind("Select the SQL Server CE file name", 0), 0u);
    EXPECT_EQ(NBXDatabase::connectHint(34), "Enter the name of the database to which you would like to connect");
}

TEST(Capabilities, KeywordLists) {
    struct row {
        std::uint32_t kind;
        std::size_t count;
        std::string_view first;
        std::string_view last;
    };
    const row defaults[] = {{62, 11, "NULL", "to_date"},
                            {351, 10, "CURRENT_REQUEST_ID()", "SYSUTCDATETIME()"},
                            {254, 10, "CURRENT_REQUEST_ID()", "SYSUTCDATETIME()"},
                            {361, 13, "current_database()", "user"},
                            {212, 11, "CURRENT DATE", "SYSTEM_USER"},
                            {230, 4, "CURRENT SQLID", "USER"},
                            {229, 3, "NULL", "CURRENT SQLID"},
                            {337, 6, "USER", "SYSTIMESTAMP"},
                            {166, 4, "NULL", "TIMESTAMP"}};
    for (const row& r : defaults) {
        const auto values = NBXDatabase::builtinDefaultValues(r.kind);
        ASSERT_EQ(values.size(), r.count) << r.kind;
        EXPECT_EQ(values.front(), r.first) << r.kind;
        EXPECT_EQ(values.back(), r.last) << r.kind;
    }
    EXPECT_EQ(NBXDatabase::progLangCommands(62).size(), 10u);
    EXPECT_EQ(NBXDatabase::progLangCommands(62).back(), "CREATE OR REPLACE TYPE BODY ");
    EXPECT_EQ(NBXDatabase::progLangCommands(166).size(), 3u);
    for (std::string_view command : NBXDatabase::progLangCommands(361)) EXPECT_EQ(command.back(), ' ');
    EXPECT_EQ(NBXDatabase::schemasThatAreNotAllowedInDDLCreates(212).size(), 4u);
    EXPECT_TRUE(NBXDatabase::schemasThatAreNotAllowedInDDLCreates(62).empty());
}

// System schemas are matched by whole name: a user's schema whose name merely
// begins like one is the user's.
TEST(Capabilities, SystemSchemasMatchWholeNamesIgnoringCase) {
    struct row {
        std::uint32_t kind;
        const char* name;
        bool system;
    };
    const row rows[] = {
        {62, "SYS", true},  {62, "system", true},      {62, "SYSMAN", false},   {62, "SYS1", false},
        {351, "dbo", true}, {351, "SYS", true},        {351, "dbowner", false}, {254, "sysadmin", false},
        {254, "DBO", true}, {361, "pg_catalog", true}, {361, "PG_toast", true}, {361, "public", false},
        {361, "pg", false}, {166, "sys", false},       {34, "SYS", false},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::isSystemSchema(r.kind, r.name), r.system) << r.kind << " " << r.name;
    EXPECT_FALSE(NBXDatabase::isSystemSchema(62, nullptr));
}

}  // namespace
}  // namespace nbx
