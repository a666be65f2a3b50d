// The master script files: the built-in scripts of a database's plug-in
// written into the user's scripts folder, never over a file the user changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/master_script_files.h"
#include "nbx/database.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/transaction_object.h"
#include "script_fixture.h"

namespace nbx {
namespace {

namespace fs = std::filesystem;
using nbx_test::catalog_model;
using nbx_test::read_file;
using nbx_test::write_file;

// The files the test plug-ins hold, as they are written.
const std::string table_create = "Sub Evaluate_OnLoad\r\n  Document.Write \"CREATE TABLE\"\r\nEnd Sub\r\n";
const std::string table_drop = "Sub Evaluate_OnLoad\r\n  Document.Write \"DROP TABLE\"\r\nEnd Sub\r\n";
const std::string index_create = "' the index\r\n\r\n";

class MasterScripts : public nbx_test::ScriptsFolder {
protected:
    bool write(const catalog_model& m) { return NBXDatabase::writeDatabaseMasterScripts(m.database(), error); }
    fs::path sql_server() const { return scripts / "Database" / "SQL Server"; }

    std::string error;
};

TEST_F(MasterScripts, EachFamilyWritesBelowItsScriptsFolderUnderTheNamesOfItsKind) {
    struct family_case {
        std::uint32_t kind;
        std::string file;  // relative to the user's scripts folder
        std::string bytes;
    };
    const family_case cases[] = {
        {306, "Database/SQL Server/Table/Create Script.vbs", table_create},
        {351, "Database/SQL Server/Table/Drop Script.vbs", table_drop},
        {170, "Database/SQL Server/Index/Create Script.vbs", index_create},
        {321, "Database/Logical/Entity/Create Script.vbs", "' the entity\r\n"},
        {322, "Database/Logical/Attribute/Create Script.vbs", "' the attribute\r\n"},
    };
    for (const family_case& c : cases) {
        catalog_model m(c.kind);
        ASSERT_TRUE(write(m)) << c.kind << ": " << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(read_file(scripts / c.file), c.bytes) << c.kind;
    }
    // A type without a built-in text gets its folder and no file.
    EXPECT_TRUE(fs::is_directory(sql_server() / "Column"));
    EXPECT_FALSE(fs::exists(sql_server() / "Column" / "Create Script.vbs"));
    EXPECT_FALSE(fs::exists(scripts / "Database" / "Logical" / "Table"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MasterScripts, TheTriggerBodyFolderIsMadeAlsoForAKindWithoutTriggers) {
    for (const std::uint32_t kind : {306u, 321u}) {
        catalog_model m(kind);
        ASSERT_TRUE(write(m)) << error;
        EXPECT_TRUE(fs::is_directory(scripts / "Database" / NBXDatabase::databaseScriptsFolder(kind) / "Trigger Body"))
            << kind;
    }
}

TEST_F(MasterScripts, WritingTwiceOverwritesEachFileWithTheSameContent) {
    catalog_model m(306);
    ASSERT_TRUE(write(m)) << error;
    const fs::file_time_type first_time = fs::last_write_time(sql_server() / "Table" / "Create Script.vbs");
    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(sql_server() / "Table" / "Create Script.vbs"), table_create);
    EXPECT_EQ(read_file(sql_server() / "Table" / "Drop Script.vbs"), table_drop);
    EXPECT_EQ(read_file(sql_server() / "Index" / "Create Script.vbs"), index_create);
    EXPECT_GE(fs::last_write_time(sql_server() / "Table" / "Create Script.vbs"), first_time);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MasterScripts, AFileTheUserEditedIsKeptAndTheUserIsTold) {
    catalog_model m(306);
    ASSERT_TRUE(write(m)) << error;
    const fs::path edited = sql_server() / "Table" / "Create Script.vbs";
    write_file(edited, "' my own create script\r\n");
    fs::remove(sql_server() / "Table" / "Drop Script.vbs");

    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(edited), "' my own create script\r\n");
    EXPECT_EQ(read_file(sql_server() / "Table" / "Drop Script.vbs"), table_drop);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(edited.string()), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("Drop Script"), std::string::npos) << messages[0];

    // Kept again on every later run, until the user removes it.
    messages.clear();
    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(edited), "' my own create script\r\n");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MasterScripts, AFileThereBeforeAnyRecordIsTheUsers) {
    fs::create_directories(sql_server() / "Table");
    write_file(sql_server() / "Table" / "Create Script.vbs", "' written by hand\n");
    write_file(sql_server() / "Table" / "Drop Script.vbs", table_drop);  // already what would be written
    catalog_model m(306);
    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(sql_server() / "Table" / "Create Script.vbs"), "' written by hand\n");
    EXPECT_EQ(read_file(sql_server() / "Table" / "Drop Script.vbs"), table_drop);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Create Script.vbs"), std::string::npos);
}

TEST_F(MasterScripts, ACopyOfAnOlderBuiltInTextIsReplacedSilently) {
    // What an earlier version of the program wrote, and recorded, before its text changed.
    const std::string older = "' the older create script\r\n";
    fs::create_directories(sql_server() / "Table");
    write_file(sql_server() / "Table" / "Create Script.vbs", older);
    catalog::written_scripts_record record;
    record.wrote("Table/Create Script.vbs", catalog::contentFingerprint(older));
    ASSERT_TRUE(record.write(sql_server()));

    catalog_model m(306);
    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(sql_server() / "Table" / "Create Script.vbs"), table_create);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MasterScripts, ADamagedRecordKeepsEveryFileThatDiffers) {
    catalog_model m(306);
    ASSERT_TRUE(write(m)) << error;
    write_file(sql_server() / "Table" / "Create Script.vbs", "' edited\r\n");
    write_file(sql_server() / std::string(catalog::written_scripts_record::file_name), "\x01garbage\n\xff\xfe\n");
    ASSERT_TRUE(write(m)) << error;
    EXPECT_EQ(read_file(sql_server() / "Table" / "Create Script.vbs"), "' edited\r\n");
    EXPECT_EQ(read_file(sql_server() / "Table" / "Drop Script.vbs"), table_drop);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MasterScripts, AScriptNameThatWouldLeaveTheFolderRefusesTheRunBeforeAnythingIsWritten) {
    // A model file can bring a user-defined script property of any name.
    for (const std::string name : {"../../../../escaped", "/tmp/escaped", "..\\..\\escaped", "line\nbreak"}) {
        catalog_model m(306);
        {
            opf::transaction_object t(m.model(), "Add Property");
            opf::meta_property* property = m.model()->add_udp(meta_type::table, name, opf::datatype::string, "");
            ASSERT_NE(property, nullptr) << name;
            ASSERT_TRUE(m.model()->set_udp_attribute(m.model()->meta_model().meta_object(meta_type::table), property,
                                                     1015, opf::bool_property(true)));
            ASSERT_TRUE(t.commit());
        }
        EXPECT_FALSE(write(m)) << name;
        EXPECT_NE(error.find("Refused the script name \"" + name + "\""), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(base / "escaped.vbs")) << name;
        EXPECT_FALSE(fs::exists(scripts / "Database")) << name;
    }
}

TEST_F(MasterScripts, AFolderThatCannotBeMadeEndsTheRunWithItsPath) {
    fs::create_directories(scripts);
    write_file(scripts / "Database", "a file where the folder belongs");
    catalog_model m(306);
    EXPECT_FALSE(write(m));
    EXPECT_EQ(error, "Cannot create :" + (scripts / "Database").string());
}

TEST_F(MasterScripts, AFileThatCannotBeMadeEndsTheRunWithItsPathAndKeepsWhatWasWritten) {
    const fs::path blocked = sql_server() / "Table" / "Drop Script.vbs";
    fs::create_directories(blocked);  // a folder in the file's place
    catalog_model m(306);
    EXPECT_FALSE(write(m));
    EXPECT_EQ(error, "Cannot create :" + blocked.string());
    EXPECT_EQ(read_file(sql_server() / "Table" / "Create Script.vbs"), table_create);
}

TEST_F(MasterScripts, WithoutTheScriptsOfThePluginTheAnswerIsFalseWithoutAText) {
    // The SQL Server test plug-in serves no Compact kind; DB2's exports nothing; Oracle's does not load.
    for (const std::uint32_t kind : {254u, 347u, 62u}) {
        catalog_model m(kind);
        error = "left from before";
        EXPECT_FALSE(write(m)) << kind;
        EXPECT_EQ(error, "") << kind;
    }
    EXPECT_FALSE(fs::exists(scripts));
}

TEST_F(MasterScripts, ARelativeOrEmptyUserScriptsFolderIsRefused) {
    EXPECT_FALSE(NBXModel::setUserScriptsFolder("relative/Scripts"));
    EXPECT_FALSE(NBXModel::setUserScriptsFolder(""));
    EXPECT_EQ(NBXModel::userScriptsFolder(), scripts.string());
    EXPECT_FALSE(NBXDatabase::writeDatabaseMasterScripts(nullptr, error));
}

}  // namespace
}  // namespace nbx
