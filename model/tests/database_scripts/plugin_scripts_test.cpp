// The scripts of new models whose database has one of the real front ends:
// a database script reads the template the plug-in embedded at build time,
// unless the user's scripts folder holds a file of the same path (read with
// CR LF as LF), and the global-namespace script reads the one the script
// engine embedded.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dbf/database_scripts.h"
#include "kind_model.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "script_fixture.h"

namespace nbx {
namespace {

constexpr std::uint32_t plugin_scripts_create_script = 242;

struct plugin_family_case {
    std::uint32_t kind;
    const char* family;
};

const plugin_family_case plugin_families[] = {{342, "PostgreSQL 9.3"}, {357, "MySQL 8.0"}};

using PluginScripts = nbx_test::ScriptsFolder;

std::string builtInText(std::uint32_t kind, const std::string& path) {
    boost::shared_ptr<dbf::database_scripts> scripts;
    std::string text;
    if (!NBXDBFInterfaces::loadDBScriptsInterface(kind, scripts) || !scripts ||
        !scripts->master_script_text(path, text))
        return std::string();
    return text;
}

TEST_F(PluginScripts, ADatabaseScriptReadsThePluginsTemplateUnlessTheUserHasAFile) {
    for (const plugin_family_case& c : plugin_families) {
        SCOPED_TRACE(c.family);
        std::string path;
        {
            nbx_test::kind_model km(c.kind);
            ASSERT_EQ(NBXModel::databaseType(&km.m.model()), c.kind);
            const opf::object* script =
                NBXScript::findDbScriptByProperty(&km.m.model(), meta_type::table, plugin_scripts_create_script);
            ASSERT_NE(script, nullptr);
            EXPECT_TRUE(NBXScript::databaseScript(script));
            NBXScript::path(script, path);
            const std::string built_in = builtInText(c.kind, path);
            ASSERT_FALSE(built_in.empty()) << path;
            EXPECT_EQ(NBXScript::text(script), built_in) << path;
            EXPECT_TRUE(NBXScript::complete(script, nullptr));
        }
        std::string file;
        ASSERT_TRUE(NBXScript::scriptFilePath(path, file)) << path;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        nbx_test::write_file(file, "' the user's own\r\nSub Main\r\nEnd Sub\r\n");
        nbx_test::kind_model km(c.kind);
        const opf::object* script =
            NBXScript::findDbScriptByProperty(&km.m.model(), meta_type::table, plugin_scripts_create_script);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(NBXScript::text(script), "' the user's own\nSub Main\nEnd Sub\n");
        std::filesystem::remove(file);
    }
}

TEST_F(PluginScripts, TheGlobalNamespaceScriptReadsTheScriptEnginesOwn) {
    nbx_test::kind_model km(plugin_families[0].kind);
    // The front end brings the script engine with it.
    boost::shared_ptr<dbf::database_scripts> scripts;
    ASSERT_TRUE(NBXDBFInterfaces::loadDBScriptsInterface(plugin_families[0].kind, scripts));
    const opf::object* global = NBXScript::findScriptByPath(&km.m.model(), "Scripts\\GlobalNamespace");
    ASSERT_NE(global, nullptr);
    EXPECT_FALSE(NBXScript::databaseScript(global));
    const std::string text = NBXScript::text(global);
    EXPECT_EQ(text, nbx_test::read_file(QM_GLOBAL_NAMESPACE_FILE));
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(NBXScript::complete(global, nullptr));
}

}  // namespace
}  // namespace nbx
