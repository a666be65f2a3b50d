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
    // The one path without a built-in text, by design.
    const std::set<std::string> without_text = {psql_key("Relation", "Auto Rename Migrating Column")};
    std::size_t keys = 0;
    for (const psql_key_row& row : psql_expected_keys) {
        for (const char* file : row.files) {
            ++keys;
            const std::string key = psql_key(row.type, file);
            std::string text;
            const bool found = scripts->master_script_text(key, text);
            EXPECT_EQ(found, without_text.count(key) == 0) << key;
            if (found) {
                EXPECT_NE(text.find("Sub Evaluate_OnLoad()"), std::string::npos) << key;
            }
        }
    }
    EXPECT_EQ(keys + 1, 79u);  // with the shared property conversion
    std::string conversion;
    EXPECT_TRUE(scripts->master_script_text("Convert Property.vbs", conversion));
    EXPECT_NE(conversion.find("Sub Evaluate_OnLoad()"), std::string::npos);
    for (const std::string& key : without_text) {
        std::string text;
        EXPECT_FALSE(scripts->script_text(key, text)) << key;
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
