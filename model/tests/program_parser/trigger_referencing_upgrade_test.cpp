// Files of 5.0 to 5.4 read the REFERENCING names of the Oracle triggers of
// their tables again, through the parser of the model's kind that the
// program's front-end plug-in gives; other files and other kinds keep what
// they hold. So does qm-script when it opens such a file.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model_test_support.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/object.h"
#include "opf/property.h"
#include "process.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t referencing_names = 174;
constexpr std::uint32_t referencing_old_as = 942;
constexpr std::uint32_t referencing_new_as = 943;

TEST(TriggerReferencingUpgrade, OracleFilesOfFiveZeroToFiveFourReadTheNamesIntoTheTrigger) {
    ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_VIEWS_PROGRAM_PLUGIN_FOLDER));
    struct file_case {
        std::uint32_t kind;
        std::int32_t major;
        std::int32_t minor;
        bool read_again;
    };
    for (const file_case& c : {file_case{type::oracle_11g, 5, 0, true}, file_case{type::oracle_11g, 5, 4, true},
                               file_case{type::oracle_11g, 5, 5, false}, file_case{type::oracle_11g, 4, 99, false},
                               file_case{type::postgresql_13, 5, 1, false}}) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.kind), nullptr);
        opf::object* table = m.create(type::table, nullptr, "T");
        opf::object* trigger = m.create(type::trigger, table, "TR");
        nbx_test::storeOldValue(trigger, referencing_names, opf::string_property("REFERENCING OLD AS O NEW AS N"));
        m.commit();
        const nbx_test::older_file_read read = nbx_test::readAsOlderFile(m.model(), c.major, c.minor, false);
        ASSERT_NE(read.model, nullptr) << read.reason;
        const opf::object* upgraded = nbx_test::counterpart(read, trigger);
        ASSERT_NE(upgraded, nullptr);
        const std::string where =
            std::to_string(c.kind) + " " + std::to_string(c.major) + "." + std::to_string(c.minor);
        EXPECT_EQ(upgraded->has_local_property(referencing_old_as), c.read_again) << where;
        EXPECT_EQ(upgraded->has_local_property(referencing_new_as), c.read_again) << where;
        if (c.read_again) {
            EXPECT_EQ(nbx::NBXObject::stringProp(upgraded, referencing_old_as), "O") << where;
            EXPECT_EQ(nbx::NBXObject::stringProp(upgraded, referencing_new_as), "N") << where;
        }
    }
}

// qm-script opening such a file shows the names read into the trigger.
TEST(TriggerReferencingUpgrade, AScriptOpeningAnOlderOracleFileSeesTheNamesRead) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::oracle_11g), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* trigger = m.create(type::trigger, table, "TR");
    nbx_test::storeOldValue(trigger, referencing_names, opf::string_property("REFERENCING NEW AS NEWER OLD AS OLDER"));
    m.commit();
    nbx_test::removeLaterDefaults(m.model(), 5, 2);
    const nbx_test::scratch_folder folder;
    const std::string file = folder.file("older.nbx");
    nbx_test::write_file(file, nbx_test::olderModelFile(m.model(), 5, 2, false));
    const std::string script = folder.file("read.vbs");
    nbx_test::write_file(script, R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set trigger = model.AsObject.ChildByName("Table", "T").ChildByName("Trigger", "TR")
WScript.Echo trigger.Property("Referencing Old As").AsString & " " & trigger.Property("Referencing New As").AsString
)");
    const qm_testing::command_result run = qm_testing::run_command(
        {"env", "QM_PLUGIN_DIR=" + std::string(QM_VIEWS_PROGRAM_PLUGIN_FOLDER), QM_SCRIPT_PATH, script, file}, "",
        folder.file("read"));
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.output, "OLDER NEWER\n") << run.errors;
}

}  // namespace
