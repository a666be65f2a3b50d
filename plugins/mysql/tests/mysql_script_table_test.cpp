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
    const std::set<std::string> built_in = {
        mysql_key("Table", "Create Script"),
        mysql_key("Table", "Drop Script"),
        mysql_key("Column", "Create Script"),
        mysql_key("Column", "Drop Script"),
        mysql_key("Column", "Details Script"),
        mysql_key("Column Check Constraint", "Create Script"),
        mysql_key("Column Check Constraint", "Alter Script"),
        mysql_key("Column Check Constraint", "Drop Script"),
        mysql_key("Column Check Constraint", "Search Condition"),
        mysql_key("Index", "Create Script"),
        mysql_key("Index", "Drop Script"),
        mysql_key("Index", "Details Script"),
        mysql_key("Index Member", "Create Script"),
        mysql_key("Index Member", "Alter Script"),
        mysql_key("Index Member", "Drop Script"),
        mysql_key("View", "Drop Script"),
        mysql_key("Relation", "Create Script"),
        mysql_key("Relation", "Drop Script"),
        mysql_key("Relation", "Details Script"),
        mysql_key("Key Constraint", "Create Script"),
        mysql_key("Key Constraint", "Drop Script"),
        mysql_key("Key Constraint", "Details Script"),
        mysql_key("Member", "Create Script"),
        mysql_key("Member", "Drop Script"),
        mysql_key("Function", "Drop Script"),
        mysql_key("Procedure", "Drop Script"),
        mysql_key("Trigger", "Drop Script"),
        mysql_key("Database", "Create Script"),
        mysql_key("Database", "Drop Script"),
        mysql_key("Valid Values List", "Create Script"),
        mysql_key("User", "Drop Script"),
    };
    std::size_t keys = 0;
    for (const mysql_key_row& row : mysql_expected_keys) {
        for (const char* file : row.files) {
            ++keys;
            const std::string key = mysql_key(row.type, file);
            std::string text;
            const bool found = scripts->master_script_text(key, text);
            EXPECT_EQ(found, built_in.count(key) == 1) << key;
            if (found) {
                EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
            }
        }
    }
    EXPECT_EQ(keys + 1, 65u);  // with the shared property conversion
    std::string text;
    // The family's schema is a database.
    EXPECT_FALSE(scripts->master_script_text(mysql_key("Schema", "Create Script"), text));
    EXPECT_FALSE(scripts->script_text(mysql_key("Relation", "Auto Rename Migrating Column"), text));
}

}  // namespace
