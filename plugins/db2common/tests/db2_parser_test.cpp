// The DB2 scripts through an independent parser of the DB2 dialect: every
// statement of the reviewed create and alter scripts of the family whose
// tests hold this file (DB2 LUW or DB2 for z/OS) parses, but for the
// statement forms that grammar does not know, and with the DB2 clauses of a
// table it lacks taken out (db2_parser_forms.h).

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
    const std::vector<std::string> statements = db2_check::db2_statements_for_grammar(script, faults);
    ASSERT_EQ(faults, "") << GetParam();
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms()), std::vector<std::string>{});
    // The check sees the script: some statements parse.
    EXPECT_LT(answer.refused.size(), statements.size()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Goldens, Db2IndependentParser,
                         ::testing::Values("first_model_create.sql", "alter_changes.sql"));

// The grammar refuses what is broken, also in the forms it knows and in a
// statement whose DB2 clauses are taken out for it, so a pass means
// something; a materialized query table's SELECT parses.
TEST(Db2IndependentParserItself, RefusesBrokenStatements) {
    const std::string sound_table =
        "CREATE TABLE T\n(\n\tA INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY (START WITH 1, INCREMENT BY 1),\n"
        "\tB VARCHAR(40)\n\t\tCONSTRAINT C CHECK (B <> ')'),\n\tCONSTRAINT P PRIMARY KEY (A)\n)\n\tIN TS_DATA\n"
        "\tDISTRIBUTE BY HASH (A)";
    const plugin_test::parser_answer answer = plugin_test::parse_independently(
        {"CREATE TABLE T (A INTEGER,)", "ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0",
         "CREATE TABLE T (A INTEGER NOT NULL, CONSTRAINT P PRIMARY KEY (A))", db2_check::db2_for_grammar(sound_table),
         db2_check::db2_for_grammar("CREATE TABLE T (A INTEGER GENERATED ALWAYS AS IDENTITY, B VARCHAR(40) "
                                    "CONSTRAINT C CHECK (B <> ''), ) IN TS_DATA"),
         db2_check::db2_for_grammar("CREATE TABLE T (A INTEGER CHECK (A > 0 AND), B INT) IN TS_DATA"),
         db2_check::db2_for_grammar("CREATE VIEW V (A)\nAS SELECT A FROM T WHERE\nWITH CHECK OPTION"),
         db2_check::db2_for_grammar("CREATE TABLE Q AS (SELECT A, COUNT(*) AS N FROM T GROUP BY A)\nDATA INITIALLY "
                                    "DEFERRED REFRESH DEFERRED")},
        "db2");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    ASSERT_EQ(answer.refused.size(), 5U);
    EXPECT_EQ(answer.refused[0].rfind("CREATE TABLE T (A INTEGER,) :: ", 0), 0U) << answer.refused[0];
    EXPECT_EQ(answer.refused[1].rfind("ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0 :: ", 0), 0U) << answer.refused[1];
    EXPECT_EQ(
        answer.refused[2].rfind("CREATE TABLE T (A INTEGER, B VARCHAR(40), , CONSTRAINT C CHECK (B <> '')) :: ", 0), 0U)
        << answer.refused[2];
    EXPECT_EQ(answer.refused[3].rfind("CREATE TABLE T (A INTEGER, B INT, CHECK (A > 0 AND)) :: ", 0), 0U)
        << answer.refused[3];
    EXPECT_EQ(answer.refused[4].rfind("SELECT A FROM T WHERE :: ", 0), 0U) << answer.refused[4];
}

}  // namespace
