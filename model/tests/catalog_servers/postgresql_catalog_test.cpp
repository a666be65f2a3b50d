// The newest PostgreSQL kind's catalog on a real PostgreSQL server: its
// datatypes as DDL writes them, its object privileges and its name limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "server_fixture.h"
#include "test_servers.h"

namespace {

using nbx::NBXDatabase;
using nbx::NBXMetaDatatype;

constexpr std::uint32_t newest_postgresql = 361;

qm_testing::postgres_server& server() {
    static qm_testing::postgres_server running;
    return running;
}

// The catalog's pseudo-types: they name what a function takes or answers and
// cannot be a column's datatype. ("opaque" is an old one that servers since
// 7.3 no longer know at all.)
const std::set<std::string> pseudo_types = {"any",     "anyarray",         "anyelement", "anyenum", "anynonarray",
                                            "cstring", "language_handler", "record",     "trigger", "void",
                                            "opaque"};
const std::set<std::string> pseudo_types_the_server_no_longer_has = {"opaque"};

class PostgreSQLCatalog : public testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        if (!server().running()) GTEST_SKIP() << "no PostgreSQL server: " << server().why_not();
    }

    static std::vector<NBXMetaDatatype> catalog() {
        return nbx_test::catalog_entries(NBXDatabase::databaseDatatypes(newest_postgresql));
    }

    // A table with a column per datatype that is no pseudo-type, each written
    // as the display text of its settings.
    static std::string create_table(const std::string& table,
                                    nbx::datatype_settings (*settings_of)(const NBXMetaDatatype&)) {
        std::ostringstream sql;
        sql << "CREATE TABLE " << table << " (";
        int column = 0;
        for (const NBXMetaDatatype& entry : catalog()) {
            if (pseudo_types.count(entry.name())) continue;
            sql << (column ? ",\n" : "\n") << "c" << column << " "
                << nbx::catalogDatatypeDisplayName(newest_postgresql, entry, settings_of(entry));
            ++column;
        }
        sql << ");\n";
        return sql.str();
    }
};

TEST_F(PostgreSQLCatalog, ATableTakesAColumnOfEveryDatatype) {
    const std::vector<NBXMetaDatatype> entries = catalog();
    ASSERT_EQ(entries.size(), 52u);
    const qm_testing::command_result created = server().run_sql(
        create_table("every_datatype", &nbx_test::new_column_settings) +
        "SELECT count(*) FROM pg_attribute WHERE attrelid = 'every_datatype'::regclass AND attnum > 0;");
    ASSERT_TRUE(created.ok()) << nbx_test::client_said(created);
    EXPECT_EQ(created.output, std::to_string(entries.size() - pseudo_types.size()) + "\n");
}

TEST_F(PostgreSQLCatalog, ATableTakesEveryDatatypeWithEveryParameterSet) {
    for (const NBXMetaDatatype& entry : catalog()) {
        const std::string text =
            nbx::catalogDatatypeDisplayName(newest_postgresql, entry, nbx_test::every_parameter_settings(entry));
        if (entry.allowsLen() || entry.allowsPrecis() || entry.allowsScale()) {
            EXPECT_NE(text.find('('), std::string::npos) << entry.name() << " lost its parameters: " << text;
        }
    }
    const qm_testing::command_result created =
        server().run_sql(create_table("every_parameter", &nbx_test::every_parameter_settings));
    EXPECT_TRUE(created.ok()) << nbx_test::client_said(created);
}

TEST_F(PostgreSQLCatalog, ThePseudoTypesLeftOutAreTheServersPseudoTypes) {
    const qm_testing::command_result answer =
        server().run_sql("SELECT typname FROM pg_type WHERE typtype = 'p' ORDER BY typname;");
    ASSERT_TRUE(answer.ok()) << nbx_test::client_said(answer);
    std::set<std::string> servers;
    std::istringstream lines(answer.output);
    for (std::string line; std::getline(lines, line);) servers.insert(line);

    std::set<std::string> catalogs_known_to_the_server;
    for (const NBXMetaDatatype& entry : catalog())
        if (servers.count(entry.name())) catalogs_known_to_the_server.insert(entry.name());
    std::set<std::string> expected;
    std::set_difference(pseudo_types.begin(), pseudo_types.end(), pseudo_types_the_server_no_longer_has.begin(),
                        pseudo_types_the_server_no_longer_has.end(), std::inserter(expected, expected.end()));
    EXPECT_EQ(catalogs_known_to_the_server, expected);
    for (const std::string& gone : pseudo_types_the_server_no_longer_has) EXPECT_FALSE(servers.count(gone)) << gone;
}

// The objects each privilege target type stands for here, and how GRANT names them.
struct grant_target {
    std::uint32_t type;
    std::string on;  // what follows ON, or the column list form for columns
    bool columns = false;
};

TEST_F(PostgreSQLCatalog, GrantAcceptsEveryObjectPrivilegeList) {
    const std::string location = server().make_server_folder("tablespace");
    ASSERT_FALSE(location.empty());
    const qm_testing::command_result prepared = server().run_sql(
        "CREATE ROLE grantee;\n"
        "CREATE SCHEMA granted;\n"
        "CREATE TABLE granted.t (c integer);\n"
        "CREATE VIEW granted.v AS SELECT c FROM granted.t;\n"
        "CREATE SEQUENCE granted.s;\n"
        "CREATE FUNCTION granted.f() RETURNS integer LANGUAGE sql AS 'SELECT 1';\n"
        "CREATE PROCEDURE granted.p() LANGUAGE sql AS 'SELECT 1';\n"
        "CREATE TABLESPACE granted_space LOCATION '" +
        location + "';\n");
    ASSERT_TRUE(prepared.ok()) << nbx_test::client_said(prepared);

    using namespace nbx::meta_type;
    const std::vector<grant_target> targets = {
        {table, "TABLE granted.t"},
        {view, "TABLE granted.v"},
        {column, "granted.t", true},
        {view_column, "granted.v", true},
        {schema, "SCHEMA granted"},
        {function, "FUNCTION granted.f()"},
        {procedure, "PROCEDURE granted.p()"},
        {pgsql_sequence, "SEQUENCE granted.s"},
        {tablespace, "TABLESPACE granted_space"},
        {opf::meta_type::model, "DATABASE postgres"},
    };
    std::vector<std::uint32_t> target_types;
    NBXDatabase::objectPrivilegeTargetTypes(newest_postgresql, target_types);
    for (std::uint32_t type : target_types)
        EXPECT_TRUE(
            std::any_of(targets.begin(), targets.end(), [type](const grant_target& t) { return t.type == type; }))
            << "no GRANT target for type " << type;

    for (const grant_target& target : targets) {
        const auto privileges = NBXDatabase::objPrivs(newest_postgresql, target.type);
        ASSERT_FALSE(privileges.empty()) << target.type;
        std::string list;
        for (const auto& privilege : privileges)
            list += (list.empty() ? "" : ", ") + std::string(privilege.keyword) + (target.columns ? " (c)" : "");
        const std::string grant = "GRANT " + list + " ON " + target.on + " TO grantee;";
        const qm_testing::command_result granted = server().run_sql(grant);
        EXPECT_TRUE(granted.ok()) << grant << "\n" << nbx_test::client_said(granted);
    }
}

// PostgreSQL keeps at most NAMEDATALEN - 1 bytes of an identifier. A name of
// the catalog's limit keeps every character; a longer one is cut by the
// server to exactly that limit, so two model names can only become one on
// the server if the model allowed a name past the limit.
TEST_F(PostgreSQLCatalog, TheCatalogsNameLimitIsWhatTheServerKeeps) {
    const std::uint16_t limit = NBXDatabase::maximumNameLength(newest_postgresql, nbx::meta_type::table);
    ASSERT_EQ(limit, 63);
    const qm_testing::command_result longest = server().run_sql("SHOW max_identifier_length;");
    ASSERT_TRUE(longest.ok()) << nbx_test::client_said(longest);
    EXPECT_EQ(longest.output, std::to_string(limit) + "\n");

    const std::string at_limit(limit, 'k');
    const qm_testing::command_result kept = server().run_sql(
        "CREATE TABLE " + at_limit + " (c integer);\nSELECT relname FROM pg_class WHERE relname LIKE 'kkk%';\n");
    ASSERT_TRUE(kept.ok()) << nbx_test::client_said(kept);
    EXPECT_EQ(kept.errors.find("will be truncated"), std::string::npos) << kept.errors;
    EXPECT_EQ(kept.output, at_limit + "\n");

    const std::string past_limit(limit + 1, 'c');
    const qm_testing::command_result cut = server().run_sql(
        "CREATE TABLE " + past_limit + " (c integer);\nSELECT relname FROM pg_class WHERE relname LIKE 'ccc%';\n");
    ASSERT_TRUE(cut.ok()) << nbx_test::client_said(cut);
    EXPECT_NE(cut.errors.find("will be truncated"), std::string::npos) << cut.errors;
    EXPECT_EQ(cut.output, past_limit.substr(0, limit) + "\n");
}

}  // namespace
