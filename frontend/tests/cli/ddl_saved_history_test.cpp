// Files saved with their history, as users make them: by the example script
// examples/build_model.vbs run by qm-script for every database it names, and
// by opening each sample model of examples/, changing its database and
// adding a column. quillmarsh-ddl, with the program's own front ends, must
// open every one of them again and write its alter script.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_run.h"

namespace {

class SavedHistory : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_saved_history_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A program with the program's plug-ins.
    cli_program_run run(const std::string& program, std::initializer_list<std::string> arguments) {
        std::string command = "QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " + program;
        for (const std::string& argument : arguments) command += " " + cliQuotedForShell(argument);
        return cliRunProgram(command, folder_ / "stderr.txt");
    }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder_;
};

// The example as it stands, with the history kept: its one transaction
// turns "Save Undo Stack" on first.
std::string exampleKeepingItsHistory() {
    std::string script = cliFileText(std::filesystem::path(QM_EXAMPLES_FOLDER) / "build_model.vbs");
    const std::string begin = "model.BeginTransaction \"Build the order model\"\n";
    const std::size_t at = script.find(begin);
    if (at == std::string::npos) return {};
    script.insert(at + begin.size(), R"(Dim keep
Set keep = NewValue("Model", "Save Undo Stack")
keep.FromString "True"
If Not root.SetProperty("Save Undo Stack", keep) Then Err.Raise 5, , "cannot keep the history"
)");
    return script;
}

TEST_F(SavedHistory, EveryModelTheExampleWritesReopensWithItsAlterScript) {
    const std::string script = exampleKeepingItsHistory();
    ASSERT_FALSE(script.empty()) << "the example opens its transaction otherwise now";
    const auto path = write("build_model.vbs", script);
    // "" is the program's default database.
    for (const char* database : {"", "PostgreSQL 13", "MySQL 8.0", "SQL Server 2019", "Oracle 19c", "DB2 LUW 9.7",
                                 "DB2 9 for z/OS", "ODBC", "Access 2010"}) {
        for (const char* form : {".nbx", ".xml"}) {
            SCOPED_TRACE(std::string(*database != '\0' ? database : "the default database") + ", " + form);
            const std::string file = (folder_ / (std::string("orders") + form)).string();
            const cli_program_run built = *database != '\0' ? run(QM_SCRIPT_PATH, {path.string(), file, database})
                                                            : run(QM_SCRIPT_PATH, {path.string(), file});
            ASSERT_EQ(built.status, 0) << built.err;
            const cli_program_run alter = run(QM_DDL_PATH, {file, "--alter", "--last", "1"});
            EXPECT_EQ(alter.status, 0) << alter.err;
            EXPECT_NE(alter.out.find("CUSTOMER"), std::string::npos) << "the tables the transaction made\n"
                                                                     << alter.out;
            EXPECT_NE(alter.out.find("ORDERS"), std::string::npos) << alter.out;
        }
    }
}

// A sample model opened, its history kept, its database changed to one of
// another family, and a column added, saved in one form.
struct sample_edit {
    const char* sample;
    const char* database;
    const char* form;
};

TEST_F(SavedHistory, EverySampleChangedAndSavedWithItsHistoryReopensWithItsAlterScript) {
    const auto edit = write("edit.vbs", R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set root = model.AsObject
model.BeginTransaction "Keep the history"
Set value = model.CreatePropertyValue("Model", "Save Undo Stack")
value.FromString "True"
If Not root.SetProperty("Save Undo Stack", value) Then Err.Raise 5, , "cannot keep the history"
model.EndTransaction
model.BeginTransaction "Change the database"
Set database = fw.CreateObject(WScript.Arguments(2), root)
Set value = model.CreatePropertyValue("Model", "Current Database")
value.FromObject database
If Not root.SetProperty("Current Database", value) Then Err.Raise 5, , "cannot use " & WScript.Arguments(2)
model.EndTransaction
model.BeginTransaction "Add a column"
Set column = fw.CreateObject("Column", root.ChildByName("Table", "CUSTOMER"))
Set value = model.CreatePropertyValue("Column", "Name")
value.FromString "EMAIL"
If Not column.SetProperty("Name", value) Then Err.Raise 5, , "cannot name the column"
model.EndTransaction
fw.SaveModel WScript.Arguments(1), model
)");
    const sample_edit cases[] = {
        {"orders-access.nbx", "PostgreSQL 13", ".nbx"},   {"orders-db2.nbx", "Oracle 19c", ".xml"},
        {"orders-db2zos.nbx", "MySQL 8.0", ".nbx"},       {"orders-mysql.nbx", "SQL Server 2019", ".xml"},
        {"orders-odbc.nbx", "DB2 LUW 9.7", ".nbx"},       {"orders-oracle.nbx", "DB2 9 for z/OS", ".xml"},
        {"orders-postgresql.nbx", "Access 2010", ".nbx"}, {"orders-sqlserver.nbx", "ODBC", ".xml"},
    };
    std::size_t samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QM_EXAMPLES_FOLDER))
        if (entry.path().extension() == ".nbx") ++samples;
    EXPECT_EQ(samples, std::size(cases)) << "every sample has its case";
    for (const sample_edit& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " to " + c.database + ", " + c.form);
        const std::string sample = (std::filesystem::path(QM_EXAMPLES_FOLDER) / c.sample).string();
        const std::string file = (folder_ / (std::string("edited") + c.form)).string();
        const cli_program_run edited = run(QM_SCRIPT_PATH, {edit.string(), sample, file, c.database});
        ASSERT_EQ(edited.status, 0) << edited.err;
        const cli_program_run whole = run(QM_DDL_PATH, {file, "--alter"});
        EXPECT_EQ(whole.status, 0) << whole.err;
        const cli_program_run last = run(QM_DDL_PATH, {file, "--alter", "--last", "1"});
        EXPECT_EQ(last.status, 0) << last.err;
        EXPECT_NE(last.out.find("EMAIL"), std::string::npos) << "the column added last\n" << last.out;
        // Each statement that names it gives its datatype (the samples'
        // default column template holds none: the model gives it the
        // database's default), after the quote or bracket that closes the
        // name, if any. Comment lines only name it.
        std::istringstream lines(last.out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t named = line.find("EMAIL");
            if (named == std::string::npos || line.compare(0, 2, "--") == 0) continue;
            const std::size_t type_at = line.find_first_not_of(" \t\r\"]`", named + 5);
            EXPECT_TRUE(type_at != std::string::npos && std::string(";,)").find(line[type_at]) == std::string::npos)
                << "no datatype after the column: " << line << "\n" << last.out;
        }
    }
}

}  // namespace
