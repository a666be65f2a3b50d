// The Oracle script table: every script path of the family, the storage
// clauses under their own file names, the texts that are built in, and the
// paths that only a user's file can serve.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <set>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"

namespace {

struct oracle_key_row {
    const char* type;
    std::vector<const char*> files;
};

const std::vector<const char*> oracle_storage_group = {"Storage",
                                                       "Local Properties of Storage",
                                                       "Alter Storage",
                                                       "Physical Attributes",
                                                       "Local Properties of Physical Attributes",
                                                       "Alter Physical Attributes",
                                                       "Segment Attributes",
                                                       "Local Properties of Segment Attributes",
                                                       "Alter Segment Attributes"};

std::vector<const char*> oracle_with_group(std::vector<const char*> files) {
    files.insert(files.end(), oracle_storage_group.begin(), oracle_storage_group.end());
    return files;
}

// Every type of the family with its script files.
const std::vector<oracle_key_row> oracle_expected_keys = {
    {"Table", oracle_with_group({"Create Script", "Alter Script", "Drop Script", "Drop Temporary Script",
                                 "Rename To Temporary Script", "Insert Data Script"})},
    {"Column", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Table Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Search Condition"}},
    {"Column Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Search Condition"}},
    {"Not Null Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Search Condition"}},
    {"Index", oracle_with_group({"Create Script", "Alter Script", "Drop Script", "Physical Properties"})},
    {"Index Member", {"Create Script", "Alter Script"}},
    {"View", {"Create Script", "Alter Script", "Drop Script"}},
    {"Select", {"Create Script"}},
    {"Relation", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Auto Rename Migrating Column"}},
    {"View Relation", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Member", {"Create Script"}},
    {"Tablespace",
     {"Create Script", "Alter Script", "Drop Script", "Storage", "Local Properties of Storage", "Alter Storage"}},
    {"Sequence", {"Create Script", "Alter Script", "Drop Script"}},
    {"Synonym", {"Create Script", "Alter Script", "Drop Script"}},
    {"Procedure", {"Create Script", "Alter Script", "Drop Script"}},
    {"Trigger", {"Create Script", "Alter Script", "Drop Script"}},
    {"Type", {"Create Script", "Alter Script", "Drop Script"}},
    {"Type Attribute", {"Create Script"}},
    {"Key Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Cluster",
     {"Create Script", "Storage", "Local Properties of Storage", "Alter Storage", "Physical Attributes",
      "Local Properties of Physical Attributes", "Alter Physical Attributes"}},
    {"Cluster Index", {"Create Script", "Segment Attributes"}},
    {"Partition", oracle_with_group({"Create Script"})},
    {"Subpartition", oracle_with_group({"Create Script"})},
    {"Lob Storage", {"Create Script", "Alter Script", "Details Script", "Local Properties of LOB Storage"}},
    {"Datafile", {"Create Script"}},
    {"Materialized View", {"Create Script", "Drop Script", "Segment Attributes"}},
    {"Materialized View Log", oracle_with_group({"Create Script"})},
    {"Function", {"Create Script", "Alter Script", "Drop Script"}},
    {"Package", {"Create Script", "Alter Script"}},
    {"Valid Values List", {"Create Script"}},
    {"Schema", {"Create Script", "Drop Script"}},
    {"Default", {"Create Script", "Alter Script", "Drop Script"}},
    {"Role", {"Create Script", "Alter Script", "Drop Script"}},
    {"System Privilege", {"Create Script", "Alter Script", "Drop Script"}},
    {"Object Privilege", {"Create Script", "Alter Script", "Drop Script"}},
    {"Role Privilege", {"Create Script", "Alter Script", "Drop Script"}},
    {"User", {"Create Script", "Alter Script", "Drop Script"}},
    {"Profile", {"Create Script", "Alter Script", "Drop Script"}},
    {"REF Relation", {"Details Script"}},
    {"Cluster Column", {"Details Script"}},
    {"Overflow Storage", oracle_storage_group},
    {"Rollback Segment", {"Storage", "Local Properties of Storage", "Alter Storage"}},
};

std::string oracle_key(const std::string& type, const std::string& file) {
    return "Scripts\\Database\\Oracle\\" + type + "\\" + file + ".vbs";
}

class OracleScriptTable : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
        ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(359, scripts));
    }
    boost::shared_ptr<dbf::database_scripts> scripts;
};

TEST_F(OracleScriptTable, EveryKeyIsKnownAndTheBuiltInTextsStartTheirScript) {
    // "Auto Rename Migrating Column" has no built-in text by design.
    const std::set<std::string> without_text = {oracle_key("Relation", "Auto Rename Migrating Column")};
    std::size_t keys = 0;
    for (const oracle_key_row& row : oracle_expected_keys) {
        for (const char* file : row.files) {
            ++keys;
            const std::string key = oracle_key(row.type, file);
            std::string text;
            const bool found = scripts->master_script_text(key, text);
            EXPECT_EQ(found, without_text.count(key) == 0) << key;
            if (found) {
                EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
            }
        }
    }
    // With the shared property conversion, which has no built-in text yet.
    EXPECT_EQ(keys + 1, 180u);
    std::string text;
    EXPECT_FALSE(scripts->script_text(oracle_key("Relation", "Auto Rename Migrating Column"), text));
}

TEST_F(OracleScriptTable, OneTextServesTheTypesThatShareIt) {
    std::string procedure;
    std::string function;
    ASSERT_TRUE(scripts->master_script_text(oracle_key("Procedure", "Create Script"), procedure));
    ASSERT_TRUE(scripts->master_script_text(oracle_key("Function", "Create Script"), function));
    EXPECT_EQ(procedure, function);
    std::string lob;
    std::string lob_details;
    ASSERT_TRUE(scripts->master_script_text(oracle_key("Lob Storage", "Create Script"), lob));
    ASSERT_TRUE(scripts->master_script_text(oracle_key("Lob Storage", "Details Script"), lob_details));
    EXPECT_EQ(lob, lob_details);
    // The storage clauses of a table are reached under their own names.
    std::string storage;
    ASSERT_TRUE(scripts->master_script_text(oracle_key("Table", "Storage"), storage));
    EXPECT_NE(storage.find("STORAGE"), std::string::npos);
    EXPECT_FALSE(scripts->master_script_text(oracle_key("table", "Drop Script"), storage));
}

}  // namespace
