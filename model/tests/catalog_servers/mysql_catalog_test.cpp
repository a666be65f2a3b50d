// The newest MySQL kind's catalog on a real MariaDB server: its datatypes as
// DDL writes them, its object privileges and its character sets. Where
// MariaDB differs from MySQL, the difference is listed here and checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

constexpr std::uint32_t newest_mysql = 357;

qm_testing::mariadb_server& server() {
    static qm_testing::mariadb_server running;
    return running;
}

// Display texts that the server refuses, by datatype name, and why. Each must
// still be refused: a listed difference that goes away fails the test, so the
// list stays true.
const std::map<std::string, std::string> known_differences = {
    {"ENUM", "the display text is the name alone; the values it needs are the column's, written by DDL generation"},
    {"SET", "the display text is the name alone; the values it needs are the column's, written by DDL generation"},
};

class MySQLCatalog : public testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        if (!server().running()) GTEST_SKIP() << "no MariaDB server: " << server().why_not();
    }

    static std::vector<NBXMetaDatatype> catalog() {
        return nbx_test::catalog_entries(NBXDatabase::databaseDatatypes(newest_mysql));
    }

    // Every datatype as the column of a table of its own, one statement a
    // line, so that one refused text does not hide another; answers the names
    // whose table the server refused.
    static std::set<std::string> refused(nbx::datatype_settings (*settings_of)(const NBXMetaDatatype&),
                                         std::string& complaints) {
        const std::vector<NBXMetaDatatype> entries = catalog();
        std::string sql;
        for (std::size_t i = 0; i < entries.size(); ++i)
            sql += "CREATE TABLE t" + std::to_string(i) + " (c " +
                   nbx::catalogDatatypeDisplayName(newest_mysql, entries[i], settings_of(entries[i])) +
                   "); DROP TABLE t" + std::to_string(i) + ";\n";
        const qm_testing::command_result created = server().run_sql(sql, true);
        complaints = created.errors;
        std::set<std::string> names;
        std::istringstream errors(created.errors);
        for (std::string line; std::getline(errors, line);) {
            const std::size_t at = line.find(" at line ");
            if (at == std::string::npos) continue;
            const std::size_t statement = std::stoul(line.substr(at + 9)) - 1;
            if (statement < entries.size()) names.insert(entries[statement].name());
        }
        return names;
    }

    static std::set<std::string> known_names() {
        std::set<std::string> names;
        for (const auto& [name, why] : known_differences) names.insert(name);
        return names;
    }
};

TEST_F(MySQLCatalog, ATableTakesAColumnOfEveryDatatype) {
    ASSERT_EQ(catalog().size(), 42u);
    std::string complaints;
    EXPECT_EQ(refused(&nbx_test::new_column_settings, complaints), known_names()) << complaints;

    std::ostringstream sql;
    sql << "CREATE TABLE every_datatype (";
    int column = 0;
    for (const NBXMetaDatatype& entry : catalog()) {
        if (known_differences.count(entry.name())) continue;
        sql << (column ? ",\n" : "\n") << "c" << column << " "
            << nbx::catalogDatatypeDisplayName(newest_mysql, entry, nbx_test::new_column_settings(entry));
        ++column;
    }
    sql << ");\nSELECT count(*) FROM information_schema.columns WHERE table_name = 'every_datatype';\n";
    const qm_testing::command_result created = server().run_sql(sql.str());
    ASSERT_TRUE(created.ok()) << nbx_test::client_said(created);
    EXPECT_EQ(created.output, std::to_string(column) + "\n");
}

TEST_F(MySQLCatalog, EveryDatatypeWithEveryParameterSet) {
    std::string complaints;
    EXPECT_EQ(refused(&nbx_test::every_parameter_settings, complaints), known_names()) << complaints;
}

// A precision shows also where the datatype takes no scale: left out, the
// server would keep no fractional seconds at all.
TEST_F(MySQLCatalog, TheFractionalSecondsOfATimeReachTheServer) {
    const std::map<std::string, std::string> kept_as = {
        {"TIME", "time(5)"}, {"DATETIME", "datetime(5)"}, {"TIMESTAMP", "timestamp(5)"}};
    std::string sql = "CREATE TABLE fractions (";
    std::string expected;
    for (const NBXMetaDatatype& entry : catalog()) {
        const auto kept = kept_as.find(entry.name());
        if (kept == kept_as.end()) continue;
        ASSERT_TRUE(entry.allowsPrecis() && !entry.allowsScale()) << entry.name();
        nbx::datatype_settings settings;
        settings.precision = 5;
        sql += (expected.empty() ? "" : ", ") + std::string("c_") + entry.name() + " " +
               nbx::catalogDatatypeDisplayName(newest_mysql, entry, settings) + " NULL";
        expected += "c_" + entry.name() + "\t" + kept->second + "\n";
    }
    sql +=
        ");\nSELECT column_name, column_type FROM information_schema.columns WHERE table_name = 'fractions' "
        "ORDER BY ordinal_position;\n";
    const qm_testing::command_result created = server().run_sql(sql);
    ASSERT_TRUE(created.ok()) << sql << nbx_test::client_said(created);
    EXPECT_EQ(created.output, expected);
}

TEST_F(MySQLCatalog, GrantAcceptsEveryObjectPrivilegeList) {
    const qm_testing::command_result prepared = server().run_sql(
        "CREATE USER grantee@localhost;\n"
        "CREATE USER proxied@localhost;\n"
        "CREATE TABLE t (c integer);\n"
        "CREATE VIEW v AS SELECT c FROM t;\n"
        "CREATE FUNCTION f() RETURNS integer RETURN 1;\n"
        "CREATE PROCEDURE p() SELECT 1;\n");
    ASSERT_TRUE(prepared.ok()) << nbx_test::client_said(prepared);

    struct grant_target {
        std::uint32_t type;
        std::string on;
        bool columns = false;
    };
    using namespace nbx::meta_type;
    const std::vector<grant_target> targets = {
        {table, "TABLE qm_test.t"},         {view, "TABLE qm_test.v"},   {column, "qm_test.t", true},
        {view_column, "qm_test.v", true},   {schema, "qm_test.*"},       {function, "FUNCTION qm_test.f"},
        {procedure, "PROCEDURE qm_test.p"}, {user, "proxied@localhost"}, {opf::meta_type::model, "*.*"},
    };
    std::vector<std::uint32_t> target_types;
    NBXDatabase::objectPrivilegeTargetTypes(newest_mysql, target_types);
    for (std::uint32_t type : target_types)
        EXPECT_TRUE(
            std::any_of(targets.begin(), targets.end(), [type](const grant_target& t) { return t.type == type; }))
            << "no GRANT target for type " << type;

    for (const grant_target& target : targets) {
        const auto privileges = NBXDatabase::objPrivs(newest_mysql, target.type);
        ASSERT_FALSE(privileges.empty()) << target.type;
        std::string list;
        for (const auto& privilege : privileges)
            list += (list.empty() ? "" : ", ") + std::string(privilege.keyword) + (target.columns ? " (c)" : "");
        const std::string grant = "GRANT " + list + " ON " + target.on + " TO grantee@localhost;";
        const qm_testing::command_result granted = server().run_sql(grant);
        EXPECT_TRUE(granted.ok()) << grant << "\n" << nbx_test::client_said(granted);
    }
}

TEST_F(MySQLCatalog, TheCharacterSetsAreTheServers) {
    const qm_testing::command_result answer = server().run_sql("SHOW CHARACTER SET;");
    ASSERT_TRUE(answer.ok()) << nbx_test::client_said(answer);
    std::set<std::string> servers;
    std::istringstream lines(answer.output);
    for (std::string line; std::getline(lines, line);) servers.insert(line.substr(0, line.find('\t')));

    // Known difference: MariaDB lists MySQL's "utf8" under its own name
    // "utf8mb3", and still takes "utf8" for it.
    const std::map<std::string, std::string> listed_as = {{"utf8", "utf8mb3"}};
    const auto& names = nbx::NBXDatabaseMySQL::characterSetNames();
    ASSERT_EQ(names.size(), 36u);
    for (std::string_view name : names) {
        const auto renamed = listed_as.find(std::string(name));
        EXPECT_TRUE(servers.count(renamed == listed_as.end() ? std::string(name) : renamed->second)) << name;
        const std::string use =
            "CREATE TABLE charset_" + std::string(name) + " (c VARCHAR(10)) CHARACTER SET " + std::string(name) + ";";
        const qm_testing::command_result created = server().run_sql(use);
        EXPECT_TRUE(created.ok()) << use << "\n" << nbx_test::client_said(created);
    }
}

}  // namespace
