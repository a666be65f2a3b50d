// Whole scripts of the Oracle front end, as the domain's generation entry
// points make them with the shared generator: the create script of a model
// holding every object type the plug-in writes is its reviewed golden text
// and has the dialect's form; an alter script reports what it could not do.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dbf/sg_context_impl.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "oracle_first_model.h"
#include "oracle_script_checks.h"
#include "plugin_test_model.h"

namespace {

std::string oracle_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A generation context that keeps what the run reports.
class oracle_recording_context : public dbf::sg_context_impl {
public:
    using dbf::sg_context_impl::sg_context_impl;
    void write_message(const std::string& text) override { messages.push_back(text); }
    void write_warning(const std::string& text) override { warnings.push_back(text); }
    void write_error(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

class OracleGeneration : public ::testing::Test {
protected:
    plugin_test::plugin_model m{359, QM_PLUGIN_FOLDER};
    oracle_first_model first{m};
};

TEST_F(OracleGeneration, TheCreateScriptOfTheModelIsItsGoldenTextAndHasTheDialectsForm) {
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(script, oracle_golden("first_model_create.sql")) << script;
    EXPECT_EQ(oracle_form_problems(script), std::vector<std::string>{}) << script;
}

// No Oracle server runs here; an independent parser with an Oracle dialect
// installs from our registries and checks every statement it knows the form of.
TEST_F(OracleGeneration, EveryStatementOfTheCreateScriptParsesButTheFormsTheParserDoesNotKnow) {
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    const plugin_test::parser_answer answer = plugin_test::parse_independently(oracle_statements(script), "oracle");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, oracle_unknown_forms()), std::vector<std::string>{});
}

TEST_F(OracleGeneration, AnAlterScriptReportsWhatItLeavesAndKeepsPasswordsToTheScript) {
    m.begin_span();
    m.set_text(first.customer, "Name", "CLIENT");
    m.set_text(first.sequence, "Name", "SEQ_ORDERS");
    m.set_from_text(first.sequence, "Start With", "500");
    m.set_text(first.tablespace, "Name", "TS_ORDERS");
    m.set_text(first.user, "Password", "n3w\"pw");
    m.end_span();
    oracle_recording_context context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    ASSERT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    for (const char* expected :
         {"ALTER TABLE CUSTOMER RENAME TO CLIENT;", "RENAME SEQ_ORDER TO SEQ_ORDERS;",
          "ALTER TABLESPACE TS_DATA RENAME TO TS_ORDERS;", "ALTER USER APP_USER\r\n\tIDENTIFIED BY \"n3wpw\";"})
        EXPECT_NE(altered.find(expected), std::string::npos) << expected << "\n" << altered;
    for (const char* forbidden : {"DROP SEQUENCE", "DROP TABLESPACE", "INCLUDING CONTENTS"})
        EXPECT_EQ(altered.find(forbidden), std::string::npos) << forbidden << "\n" << altered;
    EXPECT_EQ(oracle_form_problems(altered), std::vector<std::string>{}) << altered;
    EXPECT_EQ(context.warnings, (std::vector<std::string>{"sequence SEQ_ORDERS keeps its current value; its new start "
                                                          "value 500 applies only when it is created"}));
    EXPECT_EQ(context.errors, std::vector<std::string>{});
    for (const std::vector<std::string>* reported : {&context.messages, &context.warnings, &context.errors})
        for (const std::string& text : *reported) EXPECT_EQ(text.find("n3w"), std::string::npos) << text;
}

// The command line makes the script of the sample Oracle model, as a user runs it.
TEST(OracleCommandLine, TheSampleModelGivesItsScript) {
    const std::string command = "QM_PLUGIN_DIR=" + std::string(QM_PLUGIN_FOLDER) + " " + QM_DDL_PATH + " " +
                                QM_EXAMPLES_FOLDER + "/orders-oracle.nbx 2>/dev/null";
    std::string script;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) script.append(buffer, read);
    EXPECT_EQ(::pclose(pipe), 0) << script;
    for (const char* expected : {"CREATE TABLE CUSTOMER", "CREATE TABLE ORDERS", "CREATE TABLE PRODUCT",
                                 "CONSTRAINT PK_ORDERS PRIMARY KEY (ORDER_ID)", "REFERENCES CUSTOMER (CUSTOMER_ID);"})
        EXPECT_NE(script.find(expected), std::string::npos) << expected << "\n" << script;
    EXPECT_EQ(oracle_form_problems(script), std::vector<std::string>{}) << script;
}

}  // namespace
