// The PostgreSQL script table: every script path of the family, the texts
// that are built in, and the paths that only a user's file can serve.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <set>
#include <string>
#include <vector>

#include "dbf/database_scripts.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"

namespace {

struct psql_key_row {
    const char* type;
    std::vector<const char*> files;
};

// Every type of the family with its script files.
const std::vector<psql_key_row> psql_expected_keys = {
    {"Table",
     {"Create Script", "Alter Script", "Drop Script", "Drop Temporary Script", "Rename To Temporary Script",
      "Insert Data Script"}},
    {"Column", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Column Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Search Condition"}},
    {"Table Check Constraint", {"Create Script", "Alter Script", "Drop Script", "Search Condition"}},
    {"Index", {"Create Script", "Alter Script", "Drop Script"}},
    {"Index Member", {"Create Script", "Alter Script", "Drop Script"}},
    {"View", {"Create Script", "Alter Script", "Drop Script"}},
    {"Select", {"Create Script"}},
    {"Relation", {"Create Script", "Alter Script", "Drop Script", "Details Script", "Auto Rename Migrating Column"}},
    {"Key Constraint", {"Create Script", "Alter Script", "Drop Script", "Details Script"}},
    {"Member", {"Create Script", "Drop Script"}},
    {"Function", {"Create Script", "Alter Script", "Drop Script"}},
    {"Param", {"Create Script"}},
    {"Trigger", {"Create Script", "Alter Script", "Drop Script"}},
    {"Rule", {"Create Script", "Alter Script", "Drop Script"}},
    {"Schema", {"Create Script", "Alter Script", "Drop Script"}},
    {"Tablespace", {"Create Script", "Alter Script", "Drop Script"}},
    {"Valid Values List", {"Create Script"}},
    {"Sequence", {"Create Script", "Alter Script", "Drop Script"}},
    {"Type", {"Create Script", "Alter Script", "Drop Script"}},
    {"Domain", {"Create Script", "Alter Script", "Drop Script"}},
    {"Type Attribute", {"Create Script"}},
    {"Role", {"Create Script", "Drop Script"}},
    {"System Privilege", {"Create Script", "Drop Script"}},
    {"Object Privilege", {"Create Script", "Alter Script", "Drop Script"}},
    {"Role Privilege", {"Create Script", "Alter Script", "Drop Script"}},
    {"Materialized View", {"Create Script", "Drop Script"}},
};

std::string psql_key(const std::string& type, const std::string& file) {
    return "Scripts\\Database\\Postgres\\" + type + "\\" + file + ".vbs";
}

class PsqlScriptTable : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PLUGIN_FOLDER));
        ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(361, scripts));
    }
    boost::shared_ptr<dbf::database_scripts> scripts;
};

TEST_F(PsqlScriptTable, EveryKeyIsKnownAndTheBuiltInTextsStartTheirScript) {
    // The paths whose templates are built in; the others have no text yet.
    const std::set<std::string> built_in = {
        psql_key("Table", "Create Script"),
        psql_key("Table", "Drop Script"),
        psql_key("Column", "Create Script"),
        psql_key("Column", "Drop Script"),
        psql_key("Column", "Details Script"),
        psql_key("Column Check Constraint", "Create Script"),
        psql_key("Column Check Constraint", "Drop Script"),
        psql_key("Column Check Constraint", "Search Condition"),
        psql_key("Table Check Constraint", "Create Script"),
        psql_key("Table Check Constraint", "Drop Script"),
        psql_key("Table Check Constraint", "Search Condition"),
        psql_key("Index", "Create Script"),
        psql_key("Index", "Drop Script"),
        psql_key("Index Member", "Create Script"),
        psql_key("Index Member", "Alter Script"),
        psql_key("Index Member", "Drop Script"),
        psql_key("View", "Drop Script"),
        psql_key("Relation", "Create Script"),
        psql_key("Relation", "Drop Script"),
        psql_key("Relation", "Details Script"),
        psql_key("Key Constraint", "Create Script"),
        psql_key("Key Constraint", "Drop Script"),
        psql_key("Key Constraint", "Details Script"),
        psql_key("Member", "Create Script"),
        psql_key("Member", "Drop Script"),
        psql_key("Schema", "Create Script"),
        psql_key("Schema", "Drop Script"),
        psql_key("Valid Values List", "Create Script"),
        psql_key("Sequence", "Drop Script"),
        psql_key("Type", "Drop Script"),
        psql_key("Role", "Drop Script"),
        psql_key("Materialized View", "Drop Script"),
    };
    std::size_t keys = 0;
    for (const psql_key_row& row : psql_expected_keys) {
        for (const char* file : row.files) {
            ++keys;
            const std::string key = psql_key(row.type, file);
            std::string text;
            const bool found = scripts->master_script_text(key, text);
            EXPECT_EQ(found, built_in.count(key) == 1) << key;
            if (found) {
                EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
            }
        }
    }
    EXPECT_EQ(keys + 1, 79u);  // with the shared property conversion
    for (const std::string& key : built_in) {
        std::string text;
        EXPECT_TRUE(scripts->script_text(key, text)) << key;
    }
}

TEST_F(PsqlScriptTable, KeysAreSpelledAsTheFamilyNamesItsTypes) {
    std::string text;
    // The family's sequence is a "PGSQL Sequence" that the family calls "Sequence".
    EXPECT_FALSE(scripts->master_script_text(psql_key("PGSQL Sequence", "Drop Script"), text));
    EXPECT_FALSE(scripts->master_script_text(psql_key("table", "Drop Script"), text));
    // Without a file, a path whose entry has no built-in text has none.
    EXPECT_FALSE(scripts->script_text(psql_key("Relation", "Auto Rename Migrating Column"), text));
}

}  // namespace
