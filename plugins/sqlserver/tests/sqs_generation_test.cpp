// Whole create scripts of the SQL Server front end, as the domain's
// generation entry points make them with the shared generator: the model
// that holds every kind of object gives its golden text, every batch of it
// is whole, and names and literals are quoted and escaped.

#include <gtest/gtest.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "plugin_test_model.h"
#include "sqs_full_model.h"
#include "sqs_golden.h"
#include "sqs_structure.h"

namespace {

namespace type = nbx::meta_type;

class SqsGeneration : public ::testing::Test {
protected:
    std::string create_script() { return nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", ""); }
    plugin_test::plugin_model m{351, QM_PLUGIN_FOLDER};
    sqs_full_model full{m};
};

TEST_F(SqsGeneration, TheModelOfEveryObjectGivesItsGoldenCreateScript) {
    sqs_test::expect_golden("full_model_create.sql", create_script());
}

TEST_F(SqsGeneration, EveryBatchOfTheCreateScriptIsWhole) {
    const std::string script = create_script();
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(script, false))
        ADD_FAILURE() << problem.what << ":\n" << problem.batch;
    // Every kind of object the model holds reaches the script.
    for (const char* statement :
         {"CREATE SCHEMA [sales]", "CREATE SEQUENCE [sales].[ORDER_NUMBERS]", "CREATE TABLE [sales].[CUSTOMER]",
          "IDENTITY(100, 1)", "CREATE INDEX [IX_PLACED]", "FOREIGN KEY ([CUSTOMER_ID])",
          "CREATE OR ALTER VIEW [sales].[CUSTOMER_NAMES]", "CREATE SYNONYM [sales].[CLIENTS]",
          "PROCEDURE [sales].[COUNT_ORDERS]", "FUNCTION [sales].[ORDER_TOTAL]", "TRIGGER [sales].[TR_ORDERS]",
          "CREATE USER [CLERK]", "CREATE ROLE [READER]", "GRANT SELECT ON [sales].[CUSTOMER] TO [CLERK]",
          "ALTER ROLE [READER] ADD MEMBER [CLERK]", "sp_addextendedproperty"})
        EXPECT_NE(script.find(statement), std::string::npos) << statement << "\n" << script;
}

TEST_F(SqsGeneration, AMembershipComesAfterItsRoleAndTheUser) {
    const std::string script = create_script();
    const std::size_t user = script.find("CREATE USER [CLERK]");
    const std::size_t role = script.find("CREATE ROLE [READER]");
    const std::size_t member = script.find("ADD MEMBER [CLERK]");
    ASSERT_NE(member, std::string::npos) << script;
    EXPECT_LT(user, member);
    EXPECT_LT(role, member);
}

TEST_F(SqsGeneration, NamesAndLiteralsAreQuotedAndEscaped) {
    // Without bracket quotes names take double quotes; a reserved word is
    // quoted even when names are not; a literal doubles its quotes.
    m.set_option("Use Bracket Quotes", false);
    m.set_option("Quote Names", false);
    opf::object* level = m.create(type::table, nullptr, "LEVEL");
    m.column(level, "ID", "int");
    m.set_text(full.customer, "Comment", "it's a 'quote' \\ and a backslash");
    m.commit();
    const std::string script = create_script();
    EXPECT_NE(script.find("CREATE TABLE \"LEVEL\""), std::string::npos) << script;
    EXPECT_NE(script.find("CREATE TABLE sales.CUSTOMER"), std::string::npos) << script;
    EXPECT_NE(script.find("@value = N'it''s a ''quote'' \\ and a backslash'"), std::string::npos) << script;
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(script, false))
        ADD_FAILURE() << problem.what << ":\n" << problem.batch;
}

// An xml column typed by a schema collection says whether it holds content
// (any number of top-level elements) or one document, on the releases whose
// columns have the choice.
TEST(SqsXmlColumn, SaysWhetherItHoldsContentOrADocument) {
    for (const auto& [content, word] : {std::pair{true, "CONTENT"}, std::pair{false, "DOCUMENT"}}) {
        SCOPED_TRACE(word);
        plugin_test::plugin_model m{348, QM_PLUGIN_FOLDER};
        opf::object* schemas = m.create(340, nullptr, "NOTE_SCHEMAS");
        ASSERT_NE(schemas, nullptr);
        ASSERT_TRUE(m.set_text(schemas, "Expression",
                               "N'<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                               "<xsd:element name=\"note\" type=\"xsd:string\"/></xsd:schema>'"));
        opf::object* notes = m.create(type::table, nullptr, "NOTES");
        opf::object* body = m.column(notes, "BODY", "xml");
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(m.set_bool(body, "Content", content));
        ASSERT_TRUE(m.set_reference(body, "Collection", schemas));
        m.commit();
        const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
        EXPECT_NE(script.find(std::string("BODY xml (") + word + " NOTE_SCHEMAS)"), std::string::npos) << script;
    }
}

TEST_F(SqsGeneration, TheStructureCheckFindsWhatIsBroken) {
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"CREATE TABLE [a (x int)\nGO\n", "unclosed ["},
        {"EXEC sp_rename N'a, N'b'\nGO\n", "unclosed '"},
        {"CREATE TABLE a (x int\nGO\n", "a ( without its )"},
        {"CREATE TABLE a (x int)\n", "no GO after it"},
        {"DROP TABLE [sales].[CUSTOMER]\nGO\n", "drops a table and its rows"},
        {"DROP SEQUENCE [s]\nGO\n", "drops a sequence"},
    };
    for (const auto& [script, what] : broken) {
        const std::vector<sqs_test::sqs_batch_problem> problems = sqs_test::sqs_script_problems(script, true);
        ASSERT_EQ(problems.size(), 1u) << script;
        EXPECT_EQ(problems[0].what, what) << script;
    }
    EXPECT_TRUE(sqs_test::sqs_script_problems("SELECT N'it''s [x' FROM [a]]b]\nGO\n", true).empty());
}

}  // namespace
