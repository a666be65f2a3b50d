// The MySQL script table: every script path of the family, the texts that
// are built in, and the paths that only a user's file can serve.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <set>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"

namespace {

struct mysql_key_row {
    const char* type;
    std::vector<const char*> files;
};

const std::vector<mysql_key_row> mysql_expected_keys = {
    {"Table",
     {"Create Script", "Alter Script", "Drop Script", "Drop Temporary Script", "Rename To Temporary Script",
      "Insert Data Script"}},
    {"Column", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Column Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Search Condition"}},
    {"Table Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Search Condition"}},
    {"Index", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Index Member", {"Create Script", "Alter Script", "Drop Script"}},
    {"View", {"Create Script", "Alter Script", "Drop Script"}},
    {"Select", {"Create Script"}},
    {"Relation", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Auto Rename Migrating Column"}},
    {"Key Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Member", {"Create Script", "Drop Script"}},
    {"Function", {"Create Script", "Alter Script", "Drop Script"}},
    {"Procedure", {"Create Script", "Alter Script", "Drop Script"}},
    {"Trigger", {"Create Script", "Alter Script", "Drop Script"}},
    {"Database", {"Create Script", "Alter Script", "Drop Script"}},
    {"Tablespace", {"Create Script", "Alter Script", "Drop Script"}},
    {"Datafile", {"Create Script"}},
    {"Logfile Group", {"Create Script", "Drop Script"}},
    {"Partition", {"Create Script"}},
    {"Subpartition", {"Create Script"}},
    {"Valid Values List", {"Create Script"}},
    {"User", {"Create Script", "Alter Script", "Drop Script"}},
    {"Object Privilege", {"Create Script", "Drop Script"}},
    {"Role Privilege", {"Create Script", "Drop Script"}},
};

std::string mysql_key(const std::string& type, const std::string& file) {
    return "Scripts\\Database\\MySQL\\" + type + "\\" + file + ".vbs";
}

TEST(MysqlScriptTable, EveryKeyIsKnownAndTheBuiltInTextsStartTheirScript) {
    nbx_test::domain_framework();
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(357, scripts));
    // The one path without a built-in text, by design.
    const std::set<std::string> without_text = {mysql_key("Relation", "Auto Rename Migrating Column")};
    std::size_t keys = 0;
    for (const mysql_key_row& row : mysql_expected_keys) {
        for (const char* file : row.files) {
            ++keys;
            const std::string key = mysql_key(row.type, file);
            std::string text;
            const bool found = scripts->master_script_text(key, text);
            EXPECT_EQ(found, without_text.count(key) == 0) << key;
            if (found) {
                EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
            }
        }
    }
    EXPECT_EQ(keys + 1, 69u);  // with the shared property conversion
    std::string text;
    ASSERT_TRUE(scripts->master_script_text("Convert Property.vbs", text));
    EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos);
    // The family's schema is a database.
    EXPECT_FALSE(scripts->master_script_text(mysql_key("Schema", "Create Script"), text));
    EXPECT_FALSE(scripts->script_text(mysql_key("Relation", "Auto Rename Migrating Column"), text));
}

}  // namespace
