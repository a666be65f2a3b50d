// The database part of a model's script tree: built for the kind of its
// database object, rebuilt or completed, with the old storage categories of
// early files removed in one undoable step.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "catalog/script_library.h"
#include "nbx/database.h"
#include "nbx/property_access.h"
#include "opf/model.h"
#include "opf/transaction_object.h"
#include "script_fixture.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;
using nbx_test::child;

bool flag(const opf::object* o, std::uint32_t property) {
    bool value = false;
    getBoolPropValue(o, property, value);
    return value;
}

class ScriptCategories : public testing::Test {
protected:
    void SetUp() override { nbx_test::domain_framework(); }
    void TearDown() override { catalog::setScriptLibraryServices({}); }

    // The set-up in a transaction of its own, as a caller runs it.
    bool set_up(catalog_model& m, bool reuse, std::int32_t major = 0, std::int32_t minor = 0) {
        opf::object* root_category = nbx_test::root_script_category(m);
        opf::transaction_object t(m.model(), "Set Up Scripts");
        const bool ok = NBXDatabase::setupDatabaseScriptsCategory(m.database(), root_category, reuse, major, minor);
        EXPECT_TRUE(t.commit());
        return ok;
    }
    opf::object* family(catalog_model& m) {
        return child(child(nbx_test::root_script_category(m), "Database"),
                     NBXDatabase::databaseScriptsFolder(m.database()->type()));
    }
};

TEST_F(ScriptCategories, EachKindGetsItsFamilyCategoryWithItsTypesAndScripts) {
    struct kind_case {
        std::uint32_t kind;
        std::string folder;
        std::string type;  // a type category the kind has, by its name in the kind
        std::string script;
        std::string absent_script;  // a script property of the type that the kind does not have
        std::string absent_type;
        bool trigger_bodies;
    };
    const kind_case cases[] = {
        {306, "SQL Server", "Table", "Create Script", "", "Entity", true},
        {254, "SQL Server", "Table", "Create Script", "", "Trigger", false},
        {321, "Logical", "Entity", "Convert Property", "Create Script", "Table", false},
        {322, "Conceptual", "Attribute", "Convert Property", "Drop Script", "Column", false},
        {62, "Oracle", "Table", "Create Script", "", "Entity", true},
        {361, "Postgres", "Column", "Details Script", "", "Attribute", true},
    };
    for (const kind_case& c : cases) {
        catalog_model m(c.kind);
        ASSERT_TRUE(set_up(m, false)) << c.kind;
        opf::object* database_category = child(nbx_test::root_script_category(m), "Database");
        ASSERT_NE(database_category, nullptr) << c.kind;
        EXPECT_TRUE(flag(database_category, 471)) << c.kind;
        opf::object* family_category = child(database_category, c.folder);
        ASSERT_NE(family_category, nullptr) << c.kind;
        opf::object* type = child(family_category, c.type);
        ASSERT_NE(type, nullptr) << c.kind << " " << c.type;
        EXPECT_TRUE(flag(type, 471));
        opf::object* script = child(type, c.script, meta_type::script);
        ASSERT_NE(script, nullptr) << c.kind << " " << c.script;
        for (const std::uint32_t property : {469u, 470u, 471u}) EXPECT_TRUE(flag(script, property)) << property;
        if (!c.absent_script.empty()) {
            EXPECT_EQ(child(type, c.absent_script, meta_type::script), nullptr) << c.kind;
        }
        EXPECT_EQ(child(family_category, c.absent_type), nullptr) << c.kind;
        EXPECT_EQ(child(family_category, "Trigger Body") != nullptr, c.trigger_bodies) << c.kind;
        // Types without scripts get no category.
        EXPECT_EQ(child(family_category, "Where"), nullptr) << c.kind;
    }
}

TEST_F(ScriptCategories, WithoutReuseTheFamilyCategoryIsBuiltAnew) {
    catalog_model m(306);
    ASSERT_TRUE(set_up(m, false));
    opf::object* table = child(family(m), "Table");
    opf::object* mine = m.make(meta_type::script, table, "My Script");
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(set_up(m, false));
    EXPECT_EQ(child(child(family(m), "Table"), "My Script", meta_type::script), nullptr);
    EXPECT_NE(child(child(family(m), "Table"), "Create Script", meta_type::script), nullptr);
    EXPECT_EQ(child(nbx_test::root_script_category(m), "Database")->children().size(), 1u);
}

TEST_F(ScriptCategories, WithReuseWhatExistsStaysAndWhatIsMissingIsMade) {
    catalog_model m(306);
    ASSERT_TRUE(set_up(m, false));
    opf::object* table = child(family(m), "Table");
    opf::object* create = child(table, "Create Script", meta_type::script);
    opf::object* mine = m.make(meta_type::script, table, "My Script");
    {
        opf::transaction_object t(m.model(), "Remove");
        ASSERT_TRUE(opf::framework::instance().delete_object(child(table, "Drop Script", meta_type::script)));
        ASSERT_TRUE(t.commit());
    }
    const std::size_t count = table->children().size();
    ASSERT_TRUE(set_up(m, true));
    EXPECT_EQ(child(family(m), "Table"), table);
    EXPECT_EQ(child(table, "Create Script", meta_type::script), create);
    EXPECT_EQ(child(table, "My Script", meta_type::script), mine);
    EXPECT_NE(child(table, "Drop Script", meta_type::script), nullptr);
    EXPECT_EQ(table->children().size(), count + 1);
}

TEST_F(ScriptCategories, OldFilesLoseTheirStorageCategoriesInOneUndoableTransaction) {
    const std::vector<std::string> deprecated = {"DEFAULT STORAGE", "Oracle Rollback Segment Storage",
                                                 "Physical Attributes", "Segment Attributes", "Storage"};
    struct version_case {
        std::int32_t major;
        std::int32_t minor;
        bool removed;
    };
    const version_case cases[] = {{3, 9, true},   {2, 40, true},  {1, 0, true},  {0, 5, true},
                                  {3, 10, false}, {7, 22, false}, {0, 0, false}, {4, 0, false}};
    for (const version_case& c : cases) {
        catalog_model m(62);
        ASSERT_TRUE(set_up(m, false));
        for (const std::string& name : deprecated) m.make(meta_type::script_category, family(m), name);
        opf::object* kept = m.make(meta_type::script_category, family(m), "Storage Notes");
        const std::size_t with_deprecated = family(m)->children().size();

        ASSERT_TRUE(NBXDatabase::setupDatabaseScriptsCategory(m.database(), nbx_test::root_script_category(m), true,
                                                              c.major, c.minor));
        const std::string version = std::to_string(c.major) + "." + std::to_string(c.minor);
        for (const std::string& name : deprecated)
            EXPECT_EQ(child(family(m), name) == nullptr, c.removed) << version << " " << name;
        EXPECT_EQ(child(family(m), "Storage Notes"), kept) << version;
        if (!c.removed) continue;
        EXPECT_EQ(m.model()->undo_name(), "Remove Deprecated Scripts") << version;
        m.model()->undo();
        EXPECT_EQ(family(m)->children().size(), with_deprecated) << version;
        for (const std::string& name : deprecated) EXPECT_NE(child(family(m), name), nullptr) << version << name;
    }
}

// What the script library is handed, while a test stands in for it.
struct library_calls {
    std::vector<std::tuple<std::uint32_t, std::uint32_t, opf::object*>> scripts;
    std::vector<std::pair<opf::object*, std::string>> loaded;
    bool folder_exists = false;
};
library_calls calls;

TEST_F(ScriptCategories, EveryScriptIsRegisteredAndTriggerBodiesAreLoadedWhenTheirFolderExists) {
    calls = {};
    calls.folder_exists = true;
    catalog::setScriptLibraryServices(
        {[](opf::model*, std::uint32_t type, std::uint32_t property, opf::object* script) {
             calls.scripts.emplace_back(type, property, script);
         },
         [](const opf::object*) { return calls.folder_exists; },
         [](opf::object* category, const std::string& path) { calls.loaded.emplace_back(category, path); }});
    catalog_model m(306);
    // A new model builds its categories once already; only the set-up below counts.
    calls = {};
    calls.folder_exists = true;
    ASSERT_TRUE(set_up(m, false));

    opf::object* create = child(child(family(m), "Table"), "Create Script", meta_type::script);
    const auto registered = std::find(calls.scripts.begin(), calls.scripts.end(),
                                      std::make_tuple(meta_type::table, 242u, create));  // 242 "Create Script"
    EXPECT_NE(registered, calls.scripts.end());
    std::size_t scripts_in_tree = 0;
    for (opf::object* type : family(m)->children()) scripts_in_tree += type->num_children_of_type(meta_type::script);
    EXPECT_EQ(calls.scripts.size(), scripts_in_tree);
    ASSERT_EQ(calls.loaded.size(), 1u);
    EXPECT_EQ(calls.loaded[0].first, child(family(m), "Trigger Body"));
    EXPECT_EQ(calls.loaded[0].second, "Scripts\\Database\\SQL Server\\Trigger Body");

    // No folder, nothing loaded; no triggers in the kind, not even asked.
    calls = {};
    ASSERT_TRUE(set_up(m, false));
    EXPECT_TRUE(calls.loaded.empty());
    catalog_model logical(321);
    calls.folder_exists = true;
    ASSERT_TRUE(set_up(logical, false));
    EXPECT_TRUE(calls.loaded.empty());
}

TEST_F(ScriptCategories, WithoutADatabaseOrRootCategoryNothingIsBuilt) {
    catalog_model m(306);
    EXPECT_FALSE(NBXDatabase::setupDatabaseScriptsCategory(nullptr, nbx_test::root_script_category(m), false, 0, 0));
    EXPECT_FALSE(NBXDatabase::setupDatabaseScriptsCategory(m.database(), nullptr, false, 0, 0));
}

}  // namespace
}  // namespace nbx
