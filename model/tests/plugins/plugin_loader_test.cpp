// Loading from the plug-in folder: once per row and role, never along a
// search path, and a library that does not load is reported once.

#include "plugins/plugin_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin_fixture.h"

namespace {

using nbx::plugins::library_role;
using nbx_test::PluginFolder;

TEST_F(PluginFolder, KindsOfOneRowGetTheModuleOfOneLoad) {
    void* first = loader.library(216, library_role::front_end);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader.library(361, library_role::front_end), first);
    EXPECT_EQ(loader.library(216, library_role(9)), first);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, EachRoleHasItsOwnModule) {
    void* front_end = loader.library(216, library_role::front_end);
    void* reverse_engineer = loader.library(216, library_role::reverse_engineer);
    ASSERT_NE(front_end, nullptr);
    ASSERT_NE(reverse_engineer, nullptr);
    EXPECT_NE(front_end, reverse_engineer);
    // PostgreSQL connects through its reverse-engineering library.
    EXPECT_EQ(loader.library(216, library_role::connect), reverse_engineer);
}

struct failed_load_case {
    std::uint32_t kind;
    library_role role;
    std::uint32_t other_kind_of_the_row;
    std::string message;
};

class FailedLoad : public PluginFolder, public testing::WithParamInterface<failed_load_case> {};

TEST_P(FailedLoad, IsReportedOnceAndNeverTriedAgain) {
    const failed_load_case& c = GetParam();
    EXPECT_EQ(loader.library(c.kind, c.role), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front(), c.message);

    EXPECT_EQ(loader.library(c.kind, c.role), nullptr);
    EXPECT_EQ(loader.library(c.other_kind_of_the_row, c.role), nullptr);
    EXPECT_EQ(loader.exportOf(c.kind, c.role, "parser_instance"), nullptr);
    EXPECT_EQ(messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, FailedLoad,
    testing::Values(
        // Missing: the number says the file is not there.
        failed_load_case{166, library_role::front_end, 357, "Unable to load library - FE_MySQL, 2"},
        // There, but no library.
        failed_load_case{62, library_role::front_end, 359, "Unable to load library - FE_Oracle, 8"},
        failed_load_case{357, library_role::reverse_engineer, 166,
                         "Unable to load library - RE_MySQL, 2.\nPlease try adding the directory containing the 32 "
                         "bit libmysqlclient.so to your PATH"},
        // The hint names the catalog's client library of the kind.
        failed_load_case{230, library_role::reverse_engineer, 228,
                         "Unable to load library - RE_DB2zOS, 2.\nPlease try adding the directory containing the 32 "
                         "bit libdb2.so to your PATH"},
        failed_load_case{306, library_role::connect, 351,
                         "Unable to load library - RE_SQLServer, 2.\nPlease try adding the directory containing the "
                         "32 bit  to your PATH"}),
    [](const testing::TestParamInfo<failed_load_case>& info) {
        return "kind" + std::to_string(info.param.kind) + "role" + std::to_string(static_cast<int>(info.param.role));
    });

TEST_F(PluginFolder, AFailedLoadLeavesTheOtherRolesOfTheRowAlone) {
    EXPECT_EQ(loader.library(216, library_role::connect), loader.library(216, library_role::reverse_engineer));
    EXPECT_EQ(loader.library(166, library_role::front_end), nullptr);
    EXPECT_EQ(loader.library(166, library_role::reverse_engineer), nullptr);
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(PluginFolder, TheCompactKindsLoadThroughTheirOwnSlots) {
    // The SQL Server row fails while the folder lacks its plug-in ...
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "qm-no-plugins";
    std::filesystem::create_directories(empty);
    ASSERT_TRUE(loader.setFolder(empty.string()));
    EXPECT_EQ(loader.library(306, library_role::front_end), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    // ... and the Compact kinds still load the same plug-in once it is there.
    ASSERT_TRUE(loader.setFolder(QM_TEST_PLUGIN_FOLDER));
    EXPECT_NE(loader.library(254, library_role::front_end), nullptr);
    EXPECT_NE(loader.library(253, library_role::front_end), nullptr);
    EXPECT_EQ(loader.library(306, library_role::front_end), nullptr);
    EXPECT_EQ(messages().size(), 1u);
    std::filesystem::remove_all(empty);
}

TEST_F(PluginFolder, ARowWithoutTheLibraryLoadsAndReportsNothing) {
    // The Logical row names no connection or reverse-engineering library:
    // nothing to load, so no empty name reaches the loader.
    EXPECT_EQ(loader.library(321, library_role::connect), nullptr);
    EXPECT_EQ(loader.library(322, library_role::reverse_engineer), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, IdsThatAreNoKindLoadAndReportNothing) {
    for (std::uint32_t id : {0u, 34u, 99999u}) EXPECT_EQ(loader.library(id, library_role::front_end), nullptr) << id;
    EXPECT_TRUE(messages().empty());
}

TEST_F(PluginFolder, ExportsAreFoundInTheLoadedModule) {
    EXPECT_NE(loader.exportOf(216, library_role::front_end, "parser_instance"), nullptr);
    EXPECT_EQ(loader.exportOf(216, library_role::front_end, "no_such_export"), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST(PluginLoader, RefusesAFolderThatIsNotAbsolute) {
    nbx::plugins::plugin_loader loader;
    EXPECT_FALSE(loader.setFolder(""));
    EXPECT_FALSE(loader.setFolder("plugins"));
    EXPECT_FALSE(loader.setFolder("./test-plugins"));
    EXPECT_TRUE(loader.setFolder("/opt/quillmarsh/plugins"));
}

TEST(PluginLoader, ARefusedFolderKeepsTheFolderItHad) {
    nbx::plugins::plugin_loader loader;
    ASSERT_TRUE(loader.setFolder(QM_TEST_PLUGIN_FOLDER));
    EXPECT_FALSE(loader.setFolder("elsewhere"));
    EXPECT_NE(loader.library(216, library_role::front_end), nullptr);
}

TEST(PluginLoader, WithoutAFolderNothingLoads) {
    nbx_test::reported_messages().clear();
    nbx::plugins::plugin_loader loader;
    loader.setMessageCallback(&nbx_test::record_message);
    EXPECT_EQ(loader.library(216, library_role::front_end), nullptr);
    ASSERT_EQ(nbx_test::reported_messages().size(), 1u);
    EXPECT_EQ(nbx_test::reported_messages().front(), "Unable to load library - FE_PostgreSQL, 2");
}

TEST(PluginLoader, WithoutACallbackAFailureIsStillRemembered) {
    nbx::plugins::plugin_loader loader;
    ASSERT_TRUE(loader.setFolder(QM_TEST_PLUGIN_FOLDER));
    EXPECT_EQ(loader.library(166, library_role::front_end), nullptr);
    nbx_test::reported_messages().clear();
    loader.setMessageCallback(&nbx_test::record_message);
    EXPECT_EQ(loader.library(166, library_role::front_end), nullptr);
    EXPECT_TRUE(nbx_test::reported_messages().empty());
}

TEST_F(PluginFolder, NeverLoadsAPluginFoundAlongASearchPath) {
    // FE_CtreeACE.so lies beside the project's libraries, on this program's
    // run path, and not in the plug-in folder.
    void* on_search_path = dlopen("FE_CtreeACE.so", RTLD_NOW | RTLD_LOCAL);
    // Under AddressSanitizer, dlopen is called from the sanitizer's run time,
    // whose run path does not lead there: nothing to prove the search with.
    if (!on_search_path) GTEST_SKIP() << "the test plug-in is not on this build's search path: " << dlerror();

    EXPECT_EQ(loader.library(337, library_role::front_end), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front(), "Unable to load library - FE_CtreeACE, 2");
    dlclose(on_search_path);
}

}  // namespace
