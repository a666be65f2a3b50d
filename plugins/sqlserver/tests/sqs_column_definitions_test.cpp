// Column definitions as the column page leaves them, in models built and
// saved by qm-script and written by quillmarsh-ddl. An xml column: only an
// XML schema collection types it, with CONTENT or DOCUMENT before the
// collection's name by "Content"; without a collection the column is plain
// xml whatever "Content" says, as T-SQL takes CONTENT or DOCUMENT only before
// a collection; the create and the alter script are whole batches that an
// independent T-SQL parser reads. The other options of the page (identity,
// collation, masking, system-time rows) each in the form the server takes.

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
const std::vector<plugin_test::unknown_form> sqsUnknownForms = {
    {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ [a-z]",
     "the parser knows ALTER COLUMN only with SET or DROP; T-SQL gives the new datatype"},
    {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ (ADD|DROP) (NOT FOR REPLICATION|MASKED)",
     "the parser has no ALTER COLUMN ... ADD or DROP of an option; T-SQL adds and drops NOT FOR REPLICATION and a "
     "mask so"},
};

class SqsColumnDefinitions : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_sqs_xml_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The model of table DOCS (ID, X of `datatype`), built by qm-script:
    // `first` sets X in the saved state, `change` in one more transaction
    // the alter script writes.
    std::string build(const std::string& first, const std::string& change, const std::string& datatype = "xml") {
        const std::string file = (folder_ / "xml.nbx").string();
        const std::string body = R"(model.BeginTransaction "Build"
UseDatabase ")" + database_ + R"("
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
Set x = NewColumn(docs, "X", ")" + datatype + "\")\n" + first + "model.EndTransaction\n" +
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
    std::string database_ = "SQL Server 2014";
};

// The batches as the parser reads them, without the column clauses it does
// not know, each T-SQL all the same: it takes a typed xml's collection by its
// name alone, so the collection's schema goes; it has no NOT FOR REPLICATION
// of an identity, no MASKED WITH in a column's definition and no GENERATED ALWAYS AS ROW (with its
// HIDDEN), which go.
std::vector<std::string> sqsBatchesForParser(const std::string& script) {
    static const std::vector<std::pair<std::regex, const char*>> unknown = {
        {std::regex("xml \\((CONTENT |DOCUMENT )?\\[[^\\]]*\\]\\."), "xml ($1"},
        {std::regex("(IDENTITY(\\([^()]*\\))?) NOT FOR REPLICATION"), "$1"},
        {std::regex("(NULL|\\)|ROWGUIDCOL) MASKED WITH \\(FUNCTION = N'([^']|'')*'\\)"), "$1"},
        {std::regex(" GENERATED ALWAYS AS ROW (START|END)( HIDDEN)?"), ""},
    };
    std::vector<std::string> batches = plugin_test::statements_between_lines(script, "GO");
    for (std::string& batch : batches)
        for (const auto& [clause, kept] : unknown) batch = std::regex_replace(batch, clause, kept);
    return batches;
}

void sqsExpectWholeAndParsed(const std::string& script, const char* what, bool alter) {
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(script, alter))
        ADD_FAILURE() << what << ": " << problem.what << ":\n" << problem.batch;
    const plugin_test::parser_answer answer = plugin_test::parse_independently(sqsBatchesForParser(script), "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, sqsUnknownForms), std::vector<std::string>{}) << what;
}

TEST_F(SqsColumnDefinitions, TheCreateScriptTypesTheColumnOnlyByItsCollection) {
    for (const sqs_xml_case& c : sqsXmlCases) {
        const std::string script = ddl({build(c.set, ""), "--option-set", "Test Options"});
        EXPECT_NE(script.find(std::string("\t") + c.definition + "\r\n"), std::string::npos)
            << c.what << "\n" << script;
        sqsExpectWholeAndParsed(script, c.what, false);
    }
}

TEST_F(SqsColumnDefinitions, TheAlterScriptGivesTheNewTypingOfTheColumn) {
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

namespace {

struct sqs_column_case {
    const char* what;
    const char* datatype;
    // VBScript that sets the column `x`.
    const char* set;
    const char* definition;
};

// What the column page sets of a column beside its datatype, each in the
// form the server takes.
const sqs_column_case sqsColumnCases[] = {
    {"an identity with its seed and increment, not for replication, is never declared NULL", "int",
     "SetText x, \"Auto Increment\", \"True\"\nSetText x, \"Identity Seed\", \"10\"\n"
     "SetText x, \"Identity Increment\", \"5\"\nSetText x, \"Not For Replication\", \"True\"\n",
     "[X] int IDENTITY(10, 5) NOT FOR REPLICATION"},
    {"a not-null identity", "int", "SetText x, \"Auto Increment\", \"True\"\nSetText x, \"Not Null\", \"True\"\n",
     "[X] int NOT NULL IDENTITY"},
    {"a default wins over the identity, and the column may be NULL", "int",
     "SetText x, \"Auto Increment\", \"True\"\nSetText x, \"Default Expression\", \"0\"\n", "[X] int NULL DEFAULT 0"},
    {"a collation", "varchar", "SetText x, \"Datatype Length\", \"20\"\nSetText x, \"Collate\", \"Latin1_General_CI_AS\"\n",
     "[X] varchar(20) COLLATE Latin1_General_CI_AS NULL"},
    {"a masking function", "varchar", "SetText x, \"Datatype Length\", \"20\"\nSetText x, \"Mask Function\", \"partial(1,\"\"X\"\",0)\"\n",
     "[X] varchar(20) NULL MASKED WITH (FUNCTION = N'partial(1,\"X\",0)')"},
    {"a hidden row start", "datetime2",
     "SetText x, \"Not Null\", \"True\"\nSetText x, \"Generated Always As Row\", \"1\"\nSetText x, \"Hidden\", \"True\"\n",
     "[X] datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL"},
    {"a row end", "datetime2", "SetText x, \"Not Null\", \"True\"\nSetText x, \"Generated Always As Row\", \"2\"\n",
     "[X] datetime2 GENERATED ALWAYS AS ROW END NOT NULL"},
};

TEST_F(SqsColumnDefinitions, EachColumnOptionOfThePageIsWrittenAsTheServerTakesIt) {
    database_ = "SQL Server 2019";
    for (const sqs_column_case& c : sqsColumnCases) {
        const std::string script = ddl({build(c.set, "", c.datatype), "--option-set", "Test Options"});
        EXPECT_NE(script.find(std::string("\t") + c.definition + "\r\n"), std::string::npos)
            << c.what << "\n" << script;
        sqsExpectWholeAndParsed(script, c.what, false);
    }
}

}  // namespace

namespace {

struct sqs_column_change {
    const char* what;
    const char* datatype;
    // VBScript that sets the column `x` first, and what the change sets.
    const char* first;
    const char* change;
    // The statement the alter script holds.
    const char* statement;
};

const sqs_column_change sqsColumnChanges[] = {
    {"an identity becomes not for replication", "int", "SetText x, \"Auto Increment\", \"True\"\n",
     "SetText x, \"Not For Replication\", \"True\"\n",
     "ALTER TABLE [sales].[DOCS] ALTER COLUMN [X] ADD NOT FOR REPLICATION"},
    {"an identity is replicated again", "int",
     "SetText x, \"Auto Increment\", \"True\"\nSetText x, \"Not For Replication\", \"True\"\n",
     "SetText x, \"Not For Replication\", \"False\"\n",
     "ALTER TABLE [sales].[DOCS] ALTER COLUMN [X] DROP NOT FOR REPLICATION"},
    {"a mask is added", "varchar", "SetText x, \"Datatype Length\", \"20\"\n",
     "SetText x, \"Mask Function\", \"email()\"\n",
     "ALTER TABLE [sales].[DOCS] ALTER COLUMN [X] ADD MASKED WITH (FUNCTION = N'email()')"},
    {"a collation changes", "varchar", "SetText x, \"Datatype Length\", \"20\"\n",
     "SetText x, \"Collate\", \"Latin1_General_BIN\"\n",
     "ALTER TABLE [sales].[DOCS] ALTER COLUMN [X] varchar(20) COLLATE Latin1_General_BIN NULL"},
};

TEST_F(SqsColumnDefinitions, EachOptionChangedOnThePageIsAlteredInPlace) {
    database_ = "SQL Server 2019";
    for (const sqs_column_change& c : sqsColumnChanges) {
        const std::string script =
            ddl({build(c.first, c.change, c.datatype), "--alter", "--last", "1", "--option-set", "Alter Options"});
        EXPECT_NE(script.find(std::string(c.statement) + "\r\n"), std::string::npos) << c.what << "\n" << script;
        sqsExpectWholeAndParsed(script, c.what, true);
    }
}

}  // namespace
