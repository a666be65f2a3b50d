// The SQL Server scripts through an independent parser of T-SQL: every batch
// of the reviewed create and alter scripts and of the storage objects' texts
// parses, but for the statement forms listed below, which that parser does
// not know (each is T-SQL that the server takes, as said beside it).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sql_parser_check.h"

namespace {

const std::vector<plugin_test::unknown_form> sqs_unknown_forms = {
    {"^CREATE SEQUENCE ", "the parser takes INCREMENT BY only before START WITH; T-SQL takes either order"},
    {"^ALTER SEQUENCE ", "the parser has no ALTER SEQUENCE"},
    {"^CREATE SYNONYM ", "the parser has no CREATE SYNONYM"},
    {"^CREATE USER \\S+ WITH PASSWORD = N'", "the parser has no CREATE USER ... WITH PASSWORD"},
    {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ [a-z]",
     "the parser knows ALTER COLUMN only with SET or DROP; T-SQL gives the new datatype"},
    {"^ALTER TABLE \\S+ ADD (CONSTRAINT \\S+ )?DEFAULT .* FOR \\S+$",
     "the parser has no default constraint (ADD DEFAULT ... FOR column)"},
    {"^ALTER TABLE \\S+ (WITH (NO)?CHECK )?(NO)?CHECK CONSTRAINT ", "the parser has no CHECK or NOCHECK CONSTRAINT"},
    {"^DECLARE @\\S+ sysname SELECT ",
     "the parser wants ';' between the statements of a batch; T-SQL ends them at the line"},
};

std::string sqs_parser_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SqsIndependentParser : public ::testing::TestWithParam<const char*> {};

TEST_P(SqsIndependentParser, EveryBatchParsesButTheFormsItDoesNotKnow) {
    const std::string script = sqs_parser_golden(GetParam());
    ASSERT_FALSE(script.empty()) << GetParam();
    const std::vector<std::string> batches = plugin_test::statements_between_lines(script, "GO");
    const plugin_test::parser_answer answer = plugin_test::parse_independently(batches, "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, sqs_unknown_forms), std::vector<std::string>{});
    // The check sees the script: most batches parse.
    EXPECT_LT(answer.refused.size() * 2, batches.size()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Goldens, SqsIndependentParser,
                         ::testing::Values("full_model_create.sql", "full_model_alter.sql"));

// The parser refuses what is broken, so a pass means something.
TEST(SqsIndependentParserItself, RefusesABrokenBatch) {
    const plugin_test::parser_answer answer = plugin_test::parse_independently(
        {"CREATE TABLE [T] ([A] int NOT NULL,)\n", "CREATE TABLE [T] ([A] int NOT NULL)\n"}, "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    ASSERT_EQ(answer.refused.size(), 1U);
    EXPECT_EQ(answer.refused[0].rfind("CREATE TABLE [T] ([A] int NOT NULL,) :: ", 0), 0U) << answer.refused[0];
}

}  // namespace
