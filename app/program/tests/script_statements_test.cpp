// The statements the script editor sends one by one: where each starts and
// ends, what text goes to the server, and which delimiters, quotes and
// comments of the families' scripts it must see through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_statements.h"

namespace qm::tools {

void PrintTo(const ScriptStatement& statement, std::ostream* out) {
    *out << "lines " << statement.line << "-" << statement.lastLine << " [" << statement.text << "]";
}

namespace {

struct SplitCase {
    const char* name;
    const char* script;
    ScriptDialect dialect;
    int firstLine;
    std::vector<ScriptStatement> expected;
};

ScriptDialect postgresRules() {
    ScriptDialect d;
    d.dollarQuotes = true;
    return d;
}

ScriptDialect mysqlRules() {
    ScriptDialect d;
    d.backslashEscapes = true;
    d.delimiterCommand = true;
    return d;
}

ScriptDialect sqlServerRules() {
    ScriptDialect d;
    d.goLines = true;
    return d;
}

const SplitCase kSplits[] = {
    {"EmptyScript", "", ScriptDialect{}, 0, {}},
    {"OnlyBlanksAndComments", "\n-- nothing here;\n/* nor ; here */\n\n", ScriptDialect{}, 0, {}},
    {"TwoStatementsCrLf",
     "create table a (x int);\r\ncreate table b (y int);\r\n",
     ScriptDialect{},
     0,
     {{0, 0, "create table a (x int)"}, {1, 1, "create table b (y int)"}}},
    {"StatementOverLinesAfterAComment",
     "-- the table\ncreate table a (\n  x int\n);\n",
     ScriptDialect{},
     0,
     {{1, 3, "create table a (\n  x int\n)"}}},
    {"LastStatementWithoutDelimiter",
     "select 1;\nselect 2",
     ScriptDialect{},
     0,
     {{0, 0, "select 1"}, {1, 1, "select 2"}}},
    {"QuotedDelimitersStayInTheText",
     "insert into t values ('a;b', \"c;d\");\ncomment on table t is 'it''s; fine';\n",
     ScriptDialect{},
     0,
     {{0, 0, "insert into t values ('a;b', \"c;d\")"}, {1, 1, "comment on table t is 'it''s; fine'"}}},
    {"CommentInsideAStatementIsKept",
     "select 1 -- one; two\n, 2;\n",
     ScriptDialect{},
     0,
     {{0, 1, "select 1 -- one; two\n, 2"}}},
    {"FirstLineOfAPartOfTheScript",
     "select 1;\n\nselect 2;\n",
     ScriptDialect{},
     7,
     {{7, 7, "select 1"}, {9, 9, "select 2"}}},
    {"DollarQuotedBody",
     "create function f() returns int as $$\nbegin\n  return 1;\nend;\n$$ language plpgsql;\nselect f();\n",
     postgresRules(),
     0,
     {{0, 4, "create function f() returns int as $$\nbegin\n  return 1;\nend;\n$$ language plpgsql"},
      {5, 5, "select f()"}}},
    {"TaggedDollarQuoteHoldsPlainDollars",
     "select $body$ a $$ ; b $body$;\nselect 2;\n",
     postgresRules(),
     0,
     {{0, 0, "select $body$ a $$ ; b $body$"}, {1, 1, "select 2"}}},
    {"DollarsAreNoQuotesWithoutTheRule",
     "select $a$;$a$;\n",
     ScriptDialect{},
     0,
     {{0, 0, "select $a$"}, {0, 0, "$a$"}}},
    {"DelimiterLinesOfAMySqlTrigger",
     "DELIMITER //\r\nCREATE TRIGGER t BEFORE INSERT ON a FOR EACH ROW\r\nBEGIN\r\n  SET NEW.x = 1;\r\nEND\r\n//\r\n"
     "DELIMITER ;\r\nselect 1;\r\n",
     mysqlRules(),
     0,
     {{1, 5, "CREATE TRIGGER t BEFORE INSERT ON a FOR EACH ROW\r\nBEGIN\r\n  SET NEW.x = 1;\r\nEND"},
      {7, 7, "select 1"}}},
    {"BackslashEscapedQuote",
     "insert into t values ('it\\'s; one');\nselect 2;\n",
     mysqlRules(),
     0,
     {{0, 0, "insert into t values ('it\\'s; one')"}, {1, 1, "select 2"}}},
    {"DelimiterWordWithoutTheRuleIsSent",
     "DELIMITER //\nselect 1//\n",
     ScriptDialect{},
     0,
     {{0, 1, "DELIMITER //\nselect 1//"}}},
    {"GoLinesOfSqlServer",
     "create table a (x int)\nGO\ncreate table b (y int)\ngo\n",
     sqlServerRules(),
     0,
     {{0, 0, "create table a (x int)"}, {2, 2, "create table b (y int)"}}},
    {"UnclosedQuoteRunsToTheEnd",
     "select 'open;\nselect 2;\n",
     ScriptDialect{},
     0,
     {{0, 1, "select 'open;\nselect 2;"}}},
};

class ScriptSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptSplit, StatementsStartAndEndOnTheirLines) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitScript(c.script, c.dialect, c.firstLine), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptSplit, ::testing::ValuesIn(kSplits),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::tools
