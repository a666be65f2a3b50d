// The script source: which table entries a path reaches, when the user's
// file wins over the built-in text, and the limits of both.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <map>
#include <string>

#include "dbf/database_scripts_impl.h"
#include "nbx/model.h"
#include "nbx/scripts.h"

extern const nbx::script_resource_table dbf_test_scripts;

namespace {

namespace fs = std::filesystem;

const std::string table_create = "Scripts\\Database\\Testing\\Table\\Create Script.vbs";
const std::string table_drop = "Scripts\\Database\\Testing\\Table\\Drop Script.vbs";
const std::string auto_rename = "Scripts\\Database\\Testing\\Relation\\Auto Rename Migrating Column.vbs";
const std::string missing_resource = "Scripts\\Database\\Testing\\Index\\Create Script.vbs";
const std::string not_in_table = "Scripts\\Database\\Testing\\View\\Create Script.vbs";

const std::string built_in_create = "' create\r\nSub Evaluate_OnLoad\r\nEnd Sub\r\n' a single # stays\r\n";

class testing_scripts : public dbf::database_scripts_impl {
public:
    const std::map<std::string, int>& script_table() const override {
        static const std::map<std::string, int> table = {
            {table_create, 101}, {table_drop, 102},       {"Convert Property.vbs", 103},
            {auto_rename, 0},    {missing_resource, 999},
        };
        return table;
    }
    const nbx::script_resource_table* resource_module() const override { return &dbf_test_scripts; }
};

class ScriptSource : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("qm_dbf_scripts_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder(folder_.string()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes the bytes as the user's file of a script path.
    void write_file(const std::string& script_path, const std::string& bytes) {
        fs::path file = folder_;
        std::string piece;
        for (const char c : script_path.substr(std::string("Scripts\\").size()) + '\\') {
            if (c == '\\') {
                file /= piece;
                piece.clear();
            } else {
                piece += c;
            }
        }
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path folder_;
    testing_scripts scripts_;
};

TEST_F(ScriptSource, BuiltInTextIsCutBeforeItsEndMarkAndKeepsASingleNumberSign) {
    std::string text = "stale";
    ASSERT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text, built_in_create);
    ASSERT_TRUE(scripts_.script_text(table_drop, text));
    EXPECT_EQ(text, "' drop # one\r\n");
}

TEST_F(ScriptSource, UserFileWinsAndIsReadWithCrLfAsLf) {
    write_file(table_create, "mine\r\nline\rtwo\r\n");
    std::string text;
    ASSERT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text, "mine\nline\rtwo\n");
    // The master text never looks at a file.
    ASSERT_TRUE(scripts_.master_script_text(table_create, text));
    EXPECT_EQ(text, built_in_create);
}

TEST_F(ScriptSource, FileOfAPathTheTableDoesNotHoldIsNotRead) {
    write_file(not_in_table, "a file nobody asked for");
    std::string text = "stale";
    EXPECT_FALSE(scripts_.script_text(not_in_table, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(scripts_.master_script_text(not_in_table, text));
}

TEST_F(ScriptSource, EmptyUserFileHidesTheBuiltInText) {
    write_file(table_create, "");
    std::string text = "stale";
    EXPECT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text, "");
}

TEST_F(ScriptSource, UserFileOfTheLongestLengthIsWholeAndOneMoreCharacterFails) {
    const std::size_t limit = nbx::NBXScript::max_script_length;
    write_file(table_create, std::string(limit, 'x'));
    std::string text;
    EXPECT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text.size(), limit);

    write_file(table_create, std::string(limit, 'y') + "z");
    EXPECT_FALSE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text, std::string(limit, 'y'));  // the built-in text is not tried
    // A CR LF pair counts as the one character it is read as.
    write_file(table_create, std::string(limit - 1, 'y') + "\r\n");
    EXPECT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text.size(), limit);
}

TEST_F(ScriptSource, EveryConvertPropertyPathSharesTheBareEntryAndItsOwnFile) {
    const std::string column = "Scripts\\Database\\Testing\\Column\\Convert Property.vbs";
    const std::string shouted = "scripts\\database\\testing\\table\\CONVERT PROPERTY.VBS";
    std::string text;
    ASSERT_TRUE(scripts_.script_text(column, text));
    EXPECT_EQ(text, "' conversion\r\n");
    ASSERT_TRUE(scripts_.script_text(shouted, text));
    EXPECT_EQ(text, "' conversion\r\n");
    // The file is looked for under the path as given.
    write_file(column, "column conversion");
    ASSERT_TRUE(scripts_.script_text(column, text));
    EXPECT_EQ(text, "column conversion");
    ASSERT_TRUE(scripts_.script_text(shouted, text));
    EXPECT_EQ(text, "' conversion\r\n");
    // The master text knows only the bare key.
    EXPECT_FALSE(scripts_.master_script_text(column, text));
    ASSERT_TRUE(scripts_.master_script_text("Convert Property.vbs", text));
    EXPECT_EQ(text, "' conversion\r\n");
}

TEST_F(ScriptSource, EntryWithoutBuiltInTextAnswersOnlyFromAFile) {
    std::string text = "stale";
    EXPECT_FALSE(scripts_.script_text(auto_rename, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(scripts_.master_script_text(auto_rename, text));
    write_file(auto_rename, "renamed");
    ASSERT_TRUE(scripts_.script_text(auto_rename, text));
    EXPECT_EQ(text, "renamed");
    // An id the plug-in holds no text for is no text either.
    EXPECT_FALSE(scripts_.script_text(missing_resource, text));
    EXPECT_EQ(text, "");
}

TEST_F(ScriptSource, LookupIsCaseSensitive) {
    std::string text;
    EXPECT_FALSE(scripts_.script_text("Scripts\\Database\\Testing\\table\\Create Script.vbs", text));
    EXPECT_FALSE(scripts_.master_script_text("Scripts\\Database\\Testing\\table\\Create Script.vbs", text));
    EXPECT_FALSE(scripts_.script_text("Scripts/Database/Testing/Table/Create Script.vbs", text));
}

TEST_F(ScriptSource, CallerResourceTablePutBackAfterALoad) {
    const nbx::script_resource_table callers{};
    const nbx::script_resource_table* before = nbx::setCurrentScriptResources(&callers);
    std::string text;
    ASSERT_TRUE(scripts_.master_script_text(table_drop, text));
    EXPECT_EQ(nbx::setCurrentScriptResources(before), &callers);
}

TEST_F(ScriptSource, FolderInPlaceOfTheFileGivesTheBuiltInText) {
    fs::create_directories(folder_ / "Database" / "Testing" / "Table" / "Create Script.vbs");
    std::string text;
    ASSERT_TRUE(scripts_.script_text(table_create, text));
    EXPECT_EQ(text, built_in_create);
}

}  // namespace
