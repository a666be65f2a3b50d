// An xml column as the column page leaves it, in a model built and saved by
// qm-script and written by quillmarsh-ddl: only an XML schema collection
// types the column, with CONTENT or DOCUMENT before the collection's name by
// "Content"; without a collection the column is plain xml whatever
// "Content" says, as T-SQL takes CONTENT or DOCUMENT only before a
// collection. The create and the alter script are whole batches that an
// independent T-SQL parser reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "qm_script_model.h"
#include "sql_parser_check.h"
#include "sqs_structure.h"

namespace {

struct sqs_xml_case {
    const char* what;
    // VBScript that sets the xml column `x` (its collection ORDER_SCHEMAS in
    // `collection`).
    const char* set;
    // The column's definition in CREATE TABLE.
    const char* definition;
};

const sqs_xml_case sqsXmlCases[] = {
    {"neither content nor a collection", "", "[X] xml NULL"},
    {"content without a collection", "SetText x, \"Content\", \"True\"\n", "[X] xml NULL"},
    {"document without a collection", "SetText x, \"Content\", \"False\"\n", "[X] xml NULL"},
    {"a collection of content", "SetRef x, \"Collection\", collection\nSetText x, \"Content\", \"True\"\n",
     "[X] xml (CONTENT [sales].[ORDER_SCHEMAS]) NULL"},
    {"a collection of documents", "SetRef x, \"Collection\", collection\nSetText x, \"Content\", \"False\"\n",
     "[X] xml (DOCUMENT [sales].[ORDER_SCHEMAS]) NULL"},
    {"a collection, neither content nor document", "SetRef x, \"Collection\", collection\n",
     "[X] xml ([sales].[ORDER_SCHEMAS]) NULL"},
};

// The forms of the scripts here that the parser does not know.
const std::vector<plugin_test::unknown_form> sqsXmlUnknownForms = {
    {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ [a-z]",
     "the parser knows ALTER COLUMN only with SET or DROP; T-SQL gives the new datatype"},
};

class SqsXmlColumns : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_sqs_xml_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The model of table DOCS (ID, X xml), built by qm-script: `first` sets
    // X in the saved state, `change` in one more transaction the alter
    // script writes.
    std::string build(const std::string& first, const std::string& change) {
        const std::string file = (folder_ / "xml.nbx").string();
        const std::string body = R"(model.BeginTransaction "Build"
UseDatabase "SQL Server 2014"
KeepHistory
Dim opts, docs, x, collection, sales
Set sales = NewObject("Schema", root, "sales")
Set opts = NewOptions("Test Options", False, Array("Create Tables", "Quote Names", "Use Bracket Quotes", "Generate Schema Names"))
SetText opts, "Generate Headers", "False"
Set opts = NewOptions("Alter Options", True, Array("Quote Names", "Use Bracket Quotes", "Generate Schema Names"))
SetText opts, "Generate Headers", "False"
Set collection = NewObject("XML Schema Collection", root, "ORDER_SCHEMAS")
SetRef collection, "Schema", sales
Set docs = NewObject("Table", root, "DOCS")
SetRef docs, "Schema", sales
NewColumn docs, "ID", "int"
Set x = NewColumn(docs, "X", "xml")
)" + first + "model.EndTransaction\n" +
                                 (change.empty() ? std::string()
                                                 : "model.BeginTransaction \"Change\"\n" + change + "model.EndTransaction\n") +
                                 "fw.SaveModel WScript.Arguments(0), model\n";
        const cli_program_run built =
            runQmScriptModel(QM_SCRIPT_PATH, QM_PLUGIN_FOLDER, folder_, body, cliQuotedForShell(file));
        EXPECT_EQ(built.status, 0) << built.err;
        return file;
    }

    std::string ddl(const std::vector<std::string>& arguments) {
        const ddl_program_run run =
            runDdlProgram(QM_DDL_PATH, QM_PLUGIN_FOLDER, arguments, folder_ / "ddl-stderr.txt");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    std::filesystem::path folder_;
};

// The batches as the parser reads them: it takes a typed xml's collection
// by its name alone, so the collection's schema goes.
std::vector<std::string> sqsXmlBatchesForParser(const std::string& script) {
    static const std::regex qualified("xml \\((CONTENT |DOCUMENT )?\\[[^\\]]*\\]\\.");
    std::vector<std::string> batches = plugin_test::statements_between_lines(script, "GO");
    for (std::string& batch : batches) batch = std::regex_replace(batch, qualified, "xml ($1");
    return batches;
}

void sqsExpectWholeAndParsed(const std::string& script, const char* what, bool alter) {
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(script, alter))
        ADD_FAILURE() << what << ": " << problem.what << ":\n" << problem.batch;
    const plugin_test::parser_answer answer = plugin_test::parse_independently(sqsXmlBatchesForParser(script), "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, sqsXmlUnknownForms), std::vector<std::string>{}) << what;
}

TEST_F(SqsXmlColumns, TheCreateScriptTypesTheColumnOnlyByItsCollection) {
    for (const sqs_xml_case& c : sqsXmlCases) {
        const std::string script = ddl({build(c.set, ""), "--option-set", "Test Options"});
        EXPECT_NE(script.find(std::string("\t") + c.definition + "\r\n"), std::string::npos)
            << c.what << "\n" << script;
        sqsExpectWholeAndParsed(script, c.what, false);
    }
}

TEST_F(SqsXmlColumns, TheAlterScriptGivesTheNewTypingOfTheColumn) {
    for (const sqs_xml_case& c : sqsXmlCases) {
        if (*c.set == '\0') continue;
        // A column made plain xml first, then typed as the case says.
        const std::string script =
            ddl({build("", c.set), "--alter", "--last", "1", "--option-set", "Alter Options"});
        const std::string definition = c.definition;
        const std::string expected = "ALTER TABLE [sales].[DOCS] ALTER COLUMN " + definition;
        const bool changed = definition.find('(') != std::string::npos;
        // Content alone changes nothing the server holds of an untyped column.
        if (changed) {
            EXPECT_NE(script.find(expected + "\r\n"), std::string::npos) << c.what << "\n" << script;
        } else {
            EXPECT_EQ(script.find("(CONTENT"), std::string::npos) << c.what << "\n" << script;
            EXPECT_EQ(script.find("(DOCUMENT"), std::string::npos) << c.what << "\n" << script;
        }
        sqsExpectWholeAndParsed(script, c.what, true);
    }
}

}  // namespace
