// How names and texts reach SQL: which names a family takes as plain
// identifiers, which it cannot hold, and the literals and comment texts that
// end where the text ends.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

namespace type = meta_type;

using namespace std::string_literals;

TEST(SqlNames, OnlyLettersDigitsAndUnderscoresThatAreNoReservedWordStandPlain) {
    struct row {
        std::uint32_t kind;
        std::string name;
        bool plain;
    };
    const row rows[] = {
        {type::postgresql_13, "CUSTOMER", true},
        {type::postgresql_13, "order_line_2", true},
        {type::postgresql_13, "_private", true},
        {type::postgresql_13, "Mixed_Case", true},
        {type::postgresql_13, "A\nDROP TABLE victim;\n--", false},
        {type::postgresql_13, "a,victim", false},
        {type::postgresql_13, "a$b", false},
        {type::postgresql_13, "a|b", false},
        {type::postgresql_13, "a b", false},
        {type::postgresql_13, "1abc", false},
        {type::postgresql_13, "select", false},
        {type::postgresql_13, "Order", false},
        {type::postgresql_13, "user", false},
        {type::postgresql_13, "orders", true},  // a longer name that begins with one is none
        {type::postgresql_13, "key", true},     // reserved in MySQL, not in PostgreSQL
        {type::postgresql_13, "", false},
        {type::postgresql_13, "caf\xC3\xA9", false},  // not ASCII
        {type::mysql_8_0, "key", false},
        {type::mysql_8_0, "a#victim", false},
        {type::mysql_8_0, "a`b", false},
        {type::mysql_8_0, "RANK", false},
        {type::mysql_8_0, "customer", true},
        {type::oracle_19c, "LEVEL", false},
        {type::oracle_19c, "minus", false},
        {type::oracle_19c, "A$B", false},
        {type::sql_server_2019, "a]b", false},
        {type::sql_server_2019, "Percent", false},
        {type::access_2010, "Order", false},
        {type::access_2010, "Orders", true},
        {type::db2_luw_9_7, "table", false},
        {type::db2_9_for_zos, "a\"b", false},
        {type::odbc, "VALUES", false},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::isPlainIdentifier(r.kind, r.name), r.plain) << r.kind << " " << r.name;
}

TEST(SqlNames, ANameTheDatabaseCannotHoldSaysWhy) {
    struct row {
        std::uint32_t kind;
        std::uint32_t type;
        std::string name;
        std::string reason;
    };
    const row rows[] = {
        {type::postgresql_13, type::table, "", "an empty name"},
        {type::postgresql_13, type::table, "a\0b"s, "a name holding a NUL character"},
        {type::postgresql_13, type::table, std::string(63, 'a'), ""},
        {type::postgresql_13, type::table, std::string(64, 'a'),
         "a name of 64 bytes, longer than the 63 the database takes"},
        // PostgreSQL counts bytes: 32 two-byte letters are 64.
        {type::postgresql_13, type::column,
         [] {
             std::string s;
             for (int i = 0; i < 32; ++i) s += "\xC3\xA9";
             return s;
         }(),
         "a name of 64 bytes, longer than the 63 the database takes"},
        // MySQL counts characters.
        {type::mysql_8_0, type::table,
         [] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "\xC3\xA9";
             return s;
         }(),
         ""},
        {type::mysql_8_0, type::table, std::string(65, 'a'),
         "a name of 65 characters, longer than the 64 the database takes"},
        {type::db2_9_for_zos, type::tablespace, "TS123456X",
         "a name of 9 characters, longer than the 8 the database takes"},
        {type::db2_9_for_zos, type::table, "TS123456X", ""},
        {type::access_2010, type::table, "a.b",
         "a name holding a control character or one of . ! ` [ ], which Access names cannot hold"},
        {type::access_2010, type::table, "a b", ""},
        {type::sql_server_2019, type::table, "a.b", ""},
        // MySQL refuses a name that ends in white space, and any character of
        // four UTF-8 bytes; a blank inside, a leading one or a no-break space
        // at the end it takes.
        {type::mysql_8_0, type::table, "a ", "a name ending in a blank, which MySQL refuses"},
        {type::mysql_8_0, type::column, "a\t", "a name ending in a blank, which MySQL refuses"},
        {type::mysql_8_0, type::index, "a\n", "a name ending in a blank, which MySQL refuses"},
        {type::mysql_8_0, type::table, " a b", ""},
        {type::mysql_8_0, type::table, "a\xC2\xA0", ""},
        {type::mysql_8_0, type::column, "a\xF0\x9F\x98\x80",
         "a name holding a character outside the Basic Multilingual Plane, which MySQL refuses"},
        {type::mysql_8_0, type::table, "\xE2\x82\xAC\xEF\xBF\xBD", ""},
        // Other families hold both.
        {type::postgresql_13, type::table, "a ", ""},
        {type::postgresql_13, type::table, "a\xF0\x9F\x98\x80", ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::nameCannotBeHeld(r.kind, r.type, r.name), r.reason) << r.kind << " " << r.name;
}

TEST(SqlNames, ALiteralEndsWhereItsTextEndsInEverySetting) {
    struct row {
        std::uint32_t kind;
        std::string text;
        std::optional<std::string> literal;
    };
    const row rows[] = {
        {type::postgresql_13, "plain", "'plain'"},
        {type::postgresql_13, "it's", "'it''s'"},
        // Read the same whether standard_conforming_strings is on or off.
        {type::postgresql_13, "a\\'; DROP TABLE victim; --", "E'a\\\\''; DROP TABLE victim; --'"},
        {type::postgresql_13, "line\nend", "'line\nend'"},
        {type::postgresql_13, "a\0b"s, std::nullopt},
        // The same bounds whether NO_BACKSLASH_ESCAPES is set or not.
        {type::mysql_8_0, "a\\'b", "'a\\\\''b'"},
        {type::mysql_8_0, "a\0b"s, std::nullopt},
        // The client reads CR LF as LF: the return goes as its escape.
        {type::mysql_8_0, "line\r\nend", "'line\\r\nend'"},
        {type::postgresql_13, "line\r\nend", "'line\r\nend'"},
        // Where a backslash is a letter like any other it stays one.
        {type::oracle_19c, "a\\'b", "'a\\''b'"},
        {type::sql_server_2019, "a\\b", "'a\\b'"},
        {type::db2_luw_9_7, "", "''"},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::stringLiteral(r.kind, r.text), r.literal) << r.kind << " " << r.text;
}

TEST(SqlNames, ACommentTextNeitherEndsALineNorABlockComment) {
    const std::pair<std::string, std::string> rows[] = {
        {"A\nDROP TABLE victim;\n--", "A DROP TABLE victim; --"},
        {"a\r\nb", "a  b"},
        {"a\0b"s, "a b"},
        {"a\tb", "a b"},
        {"end */ DROP TABLE victim; /*", "end * / DROP TABLE victim; / *"},
        {"/**/", "/ ** /"},
        {"plain text, it's", "plain text, it's"},
    };
    for (const auto& [text, comment] : rows) EXPECT_EQ(NBXDatabase::commentText(text), comment) << text;
}

}  // namespace
}  // namespace nbx
