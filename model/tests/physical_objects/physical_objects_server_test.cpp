// Sequence defaults and escaped comments proven on real servers: a PostgreSQL
// sequence created without options has the bounds the model shows for one of
// the server's version, and the escaped comment of a table, written into a
// COMMENT clause, comes back from the server as the comment the model shows
// (one ending in a backslash, one cut to the limit next to a multi-byte
// character).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "hooks/database_objects/mysql_char_set_table.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

// A test that needs a server fails under CI when it cannot start, and is
// skipped with the reason elsewhere.
#define REQUIRE_SERVER(server, what)                                                                  \
    do {                                                                                              \
        if (!(server).running()) {                                                                    \
            if (std::getenv("CI") != nullptr) FAIL() << "no " what " server: " << (server).why_not(); \
            GTEST_SKIP() << "no " what " server: " << (server).why_not();                             \
        }                                                                                             \
    } while (false)

constexpr std::uint32_t mysql_57 = 196;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t escaped_comment = 655;

std::string modelText(const opf::object* o, std::uint32_t id) {
    const opf::value_ref v = o->read_property(id);
    const std::string* s = v.as<std::string>();
    return s != nullptr ? *s : std::string();
}

std::string modelWhole(const opf::object* o, std::uint32_t id) {
    const opf::value_ref v = o->read_property(id);
    const std::int64_t* i = v.as<std::int64_t>();
    return i != nullptr ? std::to_string(*i) : std::string("none");
}

std::string withoutTrailingNewline(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The newest PostgreSQL model kind that the server's version has reached.
std::uint32_t postgresKindOfServer(int version_num) {
    struct version_kind {
        int from;
        std::uint32_t kind;
    };
    const version_kind kinds[] = {{130000, 361}, {120000, 360}, {110000, 356}, {100000, 355},
                                  {90600, 354},  {90500, 353},  {90400, 352}};
    for (const version_kind& v : kinds) {
        if (version_num >= v.from) return v.kind;
    }
    return 342;
}

TEST(PostgresServer, SequenceDefaultsAreTheServersOwn) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    const qm_testing::command_result version = postgres().run_sql("SHOW server_version_num;");
    ASSERT_TRUE(version.ok()) << version.errors;
    const std::uint32_t kind = postgresKindOfServer(std::atoi(version.output.c_str()));
    for (const std::int64_t increment : {std::int64_t{1}, std::int64_t{-1}, std::int64_t{5}}) {
        nbx_test::kind_model k(kind);
        opf::object* s = k.m.create(type::pgsql_sequence, nullptr, "S");
        ASSERT_TRUE(k.m.set(s, 909, opf::long_long_property(increment)));
        const std::string sql = "DROP SEQUENCE IF EXISTS s; CREATE SEQUENCE s INCREMENT BY " +
                                std::to_string(increment) +
                                ";\nSELECT min_value, max_value, start_value, cache_size, cycle FROM pg_sequences "
                                "WHERE sequencename = 's';";
        const qm_testing::command_result server = postgres().run_sql(sql);
        ASSERT_TRUE(server.ok()) << server.errors;
        const std::string expected = modelWhole(s, 907) + "|" + modelWhole(s, 908) + "|" + modelWhole(s, 912) + "|" +
                                     modelWhole(s, 911) + "|" + (nbx::NBXObject::boolProp(s, 910, true) ? "t" : "f");
        EXPECT_NE(server.output.find(expected), std::string::npos)
            << "increment " << increment << ": model " << expected << ", server " << server.output;
    }
}

// Comments the model shows, each written through its escaped form.
const char* const hostile_comments[] = {
    "ends in a backslash \\",
    "It's a 'quoted' \\' text",
    "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
};

TEST(PostgresServer, EscapedCommentsComeBackAsTheComment) {
    REQUIRE_SERVER(postgres(), "PostgreSQL");
    for (const char* text : hostile_comments) {
        nbx_test::kind_model k(355);
        opf::object* table = k.m.create(type::table, nullptr, "T");
        ASSERT_TRUE(k.m.set(table, comment, opf::string_property(text)));
        const std::string sql = "DROP TABLE IF EXISTS t; CREATE TABLE t (id int);\nCOMMENT ON TABLE t IS '" +
                                modelText(table, escaped_comment) + "';\nSELECT obj_description('t'::regclass);";
        const qm_testing::command_result server = postgres().run_sql(sql);
        ASSERT_TRUE(server.ok()) << text << ": " << server.errors;
        EXPECT_EQ(withoutTrailingNewline(server.output), modelText(table, comment)) << text;
    }
}

TEST(MariaDBServer, EscapedCommentsComeBackAsTheCommentCutToTheLimit) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    // information_schema holds its texts in three-byte UTF-8, so the four-byte
    // character of the shared texts would come back as "?" whatever is sent.
    std::vector<std::string> comments = {hostile_comments[0], hostile_comments[1], "caf\xC3\xA9 \xE2\x82\xAC"};
    // 61 characters with a two-byte one at the limit of 60: the cut keeps it whole.
    comments.push_back(std::string(59, 'a') + "\xC3\xA9" + "b");
    // A backslash right at the limit.
    comments.push_back(std::string(59, 'a') + "\\\\");
    for (const std::string& text : comments) {
        nbx_test::kind_model k(mysql_57);
        opf::object* table = k.m.create(type::table, nullptr, "T");
        ASSERT_TRUE(k.m.set(table, comment, opf::string_property(text)));
        const std::string shown = modelText(table, comment);
        EXPECT_LE(shown.size(), text.size());
        const std::string sql =
            "SET NAMES utf8mb4;\nCREATE OR REPLACE TABLE t (id int) DEFAULT CHARSET utf8mb4 COMMENT '" +
            modelText(table, escaped_comment) +
            "';\nSELECT table_comment FROM information_schema.tables WHERE table_schema = 'qm_test' AND "
            "table_name = 't';";
        const qm_testing::command_result server = mariadb().run_sql(sql);
        ASSERT_TRUE(server.ok()) << text << ": " << server.errors;
        // The client writes a backslash in a row as two.
        std::string answer = withoutTrailingNewline(server.output);
        std::string unescaped;
        for (std::size_t i = 0; i < answer.size(); ++i) {
            if (answer[i] == '\\' && i + 1 < answer.size()) ++i;
            unescaped += answer[i];
        }
        EXPECT_EQ(unescaped, shown) << text;
    }
}

// The server's name of a character set or collation: MariaDB shows utf8 as
// utf8mb3, a known difference of names, not of character sets.
std::string serverCharSetName(std::string name) {
    if (name == "utf8") return "utf8mb3";
    if (name.rfind("utf8_", 0) == 0) return "utf8mb3" + name.substr(4);
    return name;
}

TEST(MariaDBServer, TheCharacterSetTableMatchesInformationSchema) {
    REQUIRE_SERVER(mariadb(), "MariaDB");
    const qm_testing::command_result server = mariadb().run_sql(
        "SELECT c.CHARACTER_SET_NAME, c.DESCRIPTION, c.DEFAULT_COLLATE_NAME, l.COLLATION_NAME FROM "
        "information_schema.CHARACTER_SETS c JOIN information_schema.COLLATIONS l ON l.CHARACTER_SET_NAME = "
        "c.CHARACTER_SET_NAME;");
    ASSERT_TRUE(server.ok()) << server.errors;
    std::map<std::string, std::pair<std::string, std::string>> described;  // description, default collation
    std::set<std::string> collations;
    std::istringstream lines(server.output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() != 4) continue;
        described[fields[0]] = {fields[1], fields[2]};
        collations.insert(fields[3]);
    }
    std::size_t count = 0;
    const auto* rows = nbx::database_objects::mysql_char_sets::rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = serverCharSetName(std::string(rows[i].name));
        const auto found = described.find(name);
        ASSERT_NE(found, described.end()) << name;
        EXPECT_EQ(found->second.first, rows[i].description) << name;
        EXPECT_EQ(found->second.second, serverCharSetName(std::string(rows[i].default_collation))) << name;
        for (std::size_t c = 0; c < rows[i].collation_count; ++c) {
            const std::string collation = serverCharSetName(std::string(rows[i].collations[c]));
            EXPECT_EQ(collations.count(collation), 1u) << collation;
        }
    }
}

}  // namespace
