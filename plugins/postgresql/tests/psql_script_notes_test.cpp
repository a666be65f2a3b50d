// The notes the PostgreSQL templates leave where they write otherwise than
// the model says: found on real comment lines only, never inside what the
// model supplies (literals, quoted names, bodies).

#include "psql_script_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct psql_notes_case {
    const char* what;
    std::string script;
    std::vector<std::string> notes;
};

const std::vector<psql_notes_case> psql_notes_cases = {
    {"a note line", "CREATE TABLE t (a int);\r\n-- WARNING: one\r\nSELECT 1;\n", {"WARNING: one"}},
    {"a note indented inside a statement",
     "ALTER TABLE t ADD\n\t\t-- WARNING: two\n\t\tMATCH SIMPLE;\n",
     {"WARNING: two"}},
    {"two notes", "-- WARNING: a\n-- WARNING: b", {"WARNING: a", "WARNING: b"}},
    {"a plain comment", "-- a comment\nSELECT 1;\n", {}},
    {"a marker after a statement on its line", "SELECT 1; -- WARNING: not a note\n", {}},
    {"a password literal", "CREATE ROLE r PASSWORD 'x\n-- WARNING: secret';\n", {}},
    {"a literal with a doubled quote", "SELECT 'it''s\n-- WARNING: secret';\n-- WARNING: after\n", {"WARNING: after"}},
    {"an escape string", "SELECT E'\\'\n-- WARNING: secret';\n-- WARNING: after\n", {"WARNING: after"}},
    {"a quoted name", "CREATE TABLE \"a\n-- WARNING: name\" (x int);\n", {}},
    {"a dollar-quoted body",
     "AS\n$BODY$\n-- WARNING: body 'x\n$BODY$\nLANGUAGE sql;\n-- WARNING: after\n",
     {"WARNING: after"}},
    {"a block comment", "/* it's\n-- WARNING: inside */\n-- WARNING: after\n", {"WARNING: after"}},
    {"a literal never ended", "SELECT 'x\n-- WARNING: secret", {}},
    {"a parameter sign is no dollar quote", "SELECT $1;\n-- WARNING: after\n", {"WARNING: after"}},
    // Plain text runs straight up to whatever opens a comment or a quote.
    {"a literal right after a word", "SELECT x'\n-- WARNING: secret';\n-- WARNING: after\n", {"WARNING: after"}},
    {"a quoted name right after a word", "SELECT x\"\n-- WARNING: name\";\n-- WARNING: after\n", {"WARNING: after"}},
    {"a dollar quote right after a word", "AS$f$\n-- WARNING: body\n$f$;\n-- WARNING: after\n", {"WARNING: after"}},
    {"a block comment right after a word",
     "SELECT x/* '\n-- WARNING: inside */\n-- WARNING: after\n",
     {"WARNING: after"}},
    {"a comment right after a word", "SELECT x-- 'WARNING\n-- WARNING: after\n", {"WARNING: after"}},
    {"single dashes, slashes and dollar signs are plain", "SELECT 1-2/3, a$b, $ 'x\n-- WARNING: secret';\n", {}},
    {"an escape string right after a word",
     "SELECT x,E'\\'\n-- WARNING: secret';\n-- WARNING: after\n",
     {"WARNING: after"}},
    {"a literal ending in a doubled quote", "SELECT 'a'''\n-- WARNING: after\n", {"WARNING: after"}},
    {"a literal opening with a doubled quote", "SELECT '''\n-- WARNING: secret'\n", {}},
    {"a note after a line of plain text", "SELECT 1\n  -- WARNING: next\r\n", {"WARNING: next"}},
};

class PsqlScriptNotes : public ::testing::TestWithParam<psql_notes_case> {};

TEST_P(PsqlScriptNotes, OnlyRealCommentLinesAreNotes) {
    const psql_notes_case& c = GetParam();
    EXPECT_EQ(dbf::psql_script_notes(c.script), c.notes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PsqlScriptNotes, ::testing::ValuesIn(psql_notes_cases));

}  // namespace
