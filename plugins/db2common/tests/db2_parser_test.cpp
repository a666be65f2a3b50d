// The DB2 scripts through an independent parser of the DB2 dialect: every
// statement of the reviewed create and alter scripts of the family whose
// tests hold this file (DB2 LUW or DB2 for z/OS) parses, but for the
// statement forms that grammar does not know (db2_parser_forms.h).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db2_parser_forms.h"
#include "db2_script_check.h"
#include "sql_parser_check.h"

namespace {

std::string db2_parser_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Db2IndependentParser : public ::testing::TestWithParam<const char*> {};

TEST_P(Db2IndependentParser, EveryStatementParsesButTheFormsItDoesNotKnow) {
    const std::string script = db2_parser_golden(GetParam());
    ASSERT_FALSE(script.empty()) << GetParam();
    std::string faults;
    std::vector<std::string> statements;
    for (const db2_check::db2_statement& statement : db2_check::db2_statements(script, faults))
        statements.push_back(statement.text);
    ASSERT_EQ(faults, "") << GetParam();
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms()), std::vector<std::string>{});
    // The check sees the script: some statements parse.
    EXPECT_LT(answer.refused.size(), statements.size()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Goldens, Db2IndependentParser,
                         ::testing::Values("first_model_create.sql", "alter_changes.sql"));

// The grammar refuses what is broken, also in the forms it knows, so a pass
// means something.
TEST(Db2IndependentParserItself, RefusesBrokenStatements) {
    const plugin_test::parser_answer answer =
        plugin_test::parse_independently({"CREATE TABLE T (A INTEGER,)", "ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0",
                                          "CREATE TABLE T (A INTEGER NOT NULL, CONSTRAINT P PRIMARY KEY (A))"},
                                         "db2");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    ASSERT_EQ(answer.refused.size(), 2U);
    EXPECT_EQ(answer.refused[0].rfind("CREATE TABLE T (A INTEGER,) :: ", 0), 0U) << answer.refused[0];
    EXPECT_EQ(answer.refused[1].rfind("ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0 :: ", 0), 0U) << answer.refused[1];
}

}  // namespace
