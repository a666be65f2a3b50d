// Scripts and script categories: the per-model caches, script files in the
// user's scripts folder (byte for byte, the length limit, names that would
// leave the folder), built-in resource texts, the finders, folder scans and
// the rules of the root script category.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "object_test_model.h"
#include "opf/object_utils.h"

namespace {

namespace fs = std::filesystem;
namespace type = nbx::meta_type;
using nbx::NBXDatabaseScriptInfo;
using nbx::NBXScript;
using nbx::NBXScriptCat;
using nbx::NBXScriptInfo;

constexpr std::uint32_t text_property = 339;

std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class Scripts : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("qm_scripts_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "inside");
        ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder((folder / "inside").string()));
        scripts_folder = folder / "inside";
    }
    void TearDown() override { fs::remove_all(folder); }

    opf::object* rootCategory(nbx_test::object_test_model& m) const {
        return m.root()->child_at(type::script_category, 0);
    }
    opf::object* userDefined(nbx_test::object_test_model& m) const {
        return opf::child_by_name(rootCategory(m), "User Defined", type::script_category, true);
    }

    fs::path folder;
    fs::path scripts_folder;
};

TEST_F(Scripts, CachesPerModel) {
    nbx_test::object_test_model m;
    opf::object* script = m.create(type::script, userDefined(m), "Mine");
    m.commit();
    // The new model is registered already.
    EXPECT_FALSE(NBXScriptInfo::addModelInfo(&m.model()));
    EXPECT_TRUE(NBXScriptInfo::isScriptOrScriptCatValid(script));
    std::string text = "unchanged";
    EXPECT_FALSE(NBXScriptInfo::scriptText(script, text));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(NBXScriptInfo::setScriptOrScriptCatAsValid(script, false));
    EXPECT_FALSE(NBXScriptInfo::scriptText(script, text));  // a mark alone holds an empty text
    EXPECT_EQ(text, "");
    ASSERT_TRUE(NBXScriptInfo::setScriptText(script, "x"));
    EXPECT_FALSE(NBXScriptInfo::isScriptOrScriptCatValid(script));  // the text keeps the mark
    EXPECT_TRUE(NBXScriptInfo::scriptText(script, text));
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(NBXScriptInfo::removeScriptText(script));
    EXPECT_TRUE(NBXScriptInfo::isScriptOrScriptCatValid(script));
    EXPECT_FALSE(NBXScriptInfo::removeScriptText(script));

    opf::object* found = script;
    ASSERT_TRUE(NBXDatabaseScriptInfo::addDatabaseScript(&m.model(), 6, 242, nullptr));
    EXPECT_FALSE(NBXDatabaseScriptInfo::databaseScript(&m.model(), 6, 242, found));
    EXPECT_EQ(found, script);  // left as it was
    ASSERT_TRUE(NBXDatabaseScriptInfo::addDatabaseScript(&m.model(), 6, 242, script));
    EXPECT_TRUE(NBXDatabaseScriptInfo::databaseScript(&m.model(), 6, 242, found));
    EXPECT_FALSE(NBXDatabaseScriptInfo::databaseScript(&m.model(), 6, 999, found));
    EXPECT_EQ(found, nullptr);
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(script));
    m.commit();
    found = nullptr;
    EXPECT_FALSE(NBXDatabaseScriptInfo::databaseScript(&m.model(), 6, 242, found));

    ASSERT_TRUE(NBXScriptInfo::removeModelInfo(&m.model()));
    EXPECT_FALSE(NBXScriptInfo::removeModelInfo(&m.model()));
    EXPECT_FALSE(NBXScriptInfo::isScriptOrScriptCatValid(userDefined(m)));  // not registered: not valid
}

TEST_F(Scripts, FilesAreWrittenAndReadByteForByte) {
    nbx_test::object_test_model m;
    opf::object* script = m.create(type::script, userDefined(m), "Mine");
    const std::string text = "Sub Main\r\n  x = \"##\" ' é\r\nEnd Sub";
    ASSERT_TRUE(NBXScript::setText(script, text));
    m.commit();
    std::string error;
    ASSERT_TRUE(NBXScript::writeScriptToFile(script, error)) << error;
    const fs::path file = scripts_folder / "User Defined" / "Mine.vbs";
    EXPECT_EQ(file_bytes(file), text + "\n");
    // The text now lives in the file: the stored one is gone, the read finds the file's.
    EXPECT_FALSE(script->has_local_property(text_property));
    EXPECT_EQ(NBXScript::text(script), "Sub Main\n  x = \"##\" ' é\nEnd Sub\n");
    std::string read;
    ASSERT_TRUE(NBXScript::readScriptFromFile("Scripts\\User Defined\\Mine.vbs", read, error));
    EXPECT_EQ(read, "Sub Main\n  x = \"##\" ' é\nEnd Sub\n");
}

TEST_F(Scripts, TextLimitIsRefusedWithAMessage) {
    struct row {
        std::size_t length;
        bool read;
    };
    for (const row r : {row{100000, true}, row{100001, false}}) {
        write_bytes(scripts_folder / "User Defined" / "Long.vbs", std::string(r.length, 'a'));
        std::string text;
        std::string error;
        EXPECT_EQ(NBXScript::readScriptFromFile("Scripts\\User Defined\\Long.vbs", text, error), r.read);
        EXPECT_EQ(text.size(), r.read ? r.length : 0u);
        if (!r.read) {
            EXPECT_NE(error.find("longer than 100000"), std::string::npos) << error;
        }
    }
    // CR LF pairs count once.
    std::string crlf;
    for (int i = 0; i < 50000; ++i) crlf += "a\r\n";
    write_bytes(scripts_folder / "Crlf.vbs", crlf.substr(0, crlf.size() - 2));
    std::string text;
    std::string error;
    EXPECT_TRUE(NBXScript::readScriptFromFile("Scripts\\Crlf.vbs", text, error)) << error;
    EXPECT_EQ(text.size(), 99999u);
}

TEST_F(Scripts, NamesCannotLeaveTheScriptsFolder) {
    write_bytes(folder / "secret.vbs", "secret");
    for (const char* path : {"Scripts\\..\\secret.vbs", "Scripts\\a/../../secret.vbs", "Other\\secret.vbs",
                             "Scripts\\.\\..\\secret.vbs", ""}) {
        std::string text;
        std::string error;
        EXPECT_FALSE(NBXScript::readScriptFromFile(path, text, error)) << path;
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(error.empty());
    }
    nbx_test::object_test_model m;
    opf::object* category = m.create(type::script_category, userDefined(m), "..");
    opf::object* script = m.create(type::script, category, "evil");
    ASSERT_TRUE(NBXScript::setText(script, "x"));
    opf::object* slashed = m.create(type::script, userDefined(m), "../../escaped");
    ASSERT_TRUE(NBXScript::setText(slashed, "x"));
    m.commit();
    std::string error;
    EXPECT_FALSE(NBXScript::writeScriptToFile(script, error));
    EXPECT_FALSE(NBXScript::writeScriptToFile(slashed, error));
    EXPECT_FALSE(fs::exists(scripts_folder / "evil.vbs"));
    EXPECT_FALSE(fs::exists(folder / "escaped.vbs"));
    EXPECT_EQ(NBXScript::text(script), "x");  // kept in the model
}

TEST_F(Scripts, ResourceTexts) {
    const std::string long_text(100001, 'a');
    const std::string exact(100000, 'b');
    const nbx::script_resource entries[] = {
        {1, "a # b##c", 8},
        {2, "##rest", 6},
        {3, "text\0more", 9},
        {4, long_text.c_str(), long_text.size()},
        {5, exact.c_str(), exact.size()},
        {6, "ends with #", 11},
    };
    const nbx::script_resource_table table{entries, std::size(entries)};
    const nbx::script_resource_table* before = nbx::setCurrentScriptResources(&table);
    struct row {
        int id;
        bool found;
        std::string text;
    };
    const row rows[] = {{1, true, "a # b"},       {2, true, ""}, {3, true, "text"}, {4, false, ""}, {5, true, exact},
                        {6, true, "ends with #"}, {7, false, ""}};
    for (const row& r : rows) {
        std::string text = "stale";
        EXPECT_EQ(NBXScript::loadScriptFromResource(r.id, text), r.found) << r.id;
        EXPECT_EQ(text, r.text) << r.id;
    }
    nbx::setCurrentScriptResources(before);
}

TEST_F(Scripts, FindByPath) {
    nbx_test::object_test_model m;
    const opf::object* global = opf::child_by_name(rootCategory(m), "GlobalNamespace", type::script);
    ASSERT_NE(global, nullptr);
    for (const char* path :
         {"Scripts\\GlobalNamespace", "scripts\\globalnamespace", "\\\\Scripts\\\\GlobalNamespace\\"})
        EXPECT_EQ(NBXScript::findScriptByPath(&m.model(), path), global) << path;
    EXPECT_EQ(NBXScript::findScriptByPath(&m.model(), ""), nullptr);
    EXPECT_EQ(NBXScript::findScriptByPath(&m.model(), "\\\\"), nullptr);
    EXPECT_EQ(NBXScript::findScriptByPath(&m.model(), "Scripts\\Nothing"), nullptr);
    std::string path;
    NBXScript::path(global, path);
    EXPECT_EQ(path, "Scripts\\GlobalNamespace.vbs");
}

TEST_F(Scripts, FolderScanTwiceMakesEachOnce) {
    write_bytes(scripts_folder / "User Defined" / "one.vbs", "1");
    write_bytes(scripts_folder / "User Defined" / "TWO.VBS", "2");
    write_bytes(scripts_folder / "User Defined" / "three.vbs.txt", "3");
    write_bytes(scripts_folder / "User Defined" / "Sub" / "Deeper" / "four.vbs", "4");
    nbx_test::object_test_model m;  // a new model loads "User Defined"
    opf::object* user = userDefined(m);
    const auto count = [&] {
        std::size_t n = 0;
        std::vector<const opf::object*> todo{user};
        while (!todo.empty()) {
            const opf::object* c = todo.back();
            todo.pop_back();
            n += c->num_children_of_type(type::script) + c->num_children_of_type(type::script_category);
            for (std::size_t i = 0; i < c->num_children_of_type(type::script_category); ++i)
                todo.push_back(c->child_at(type::script_category, static_cast<std::uint32_t>(i)));
        }
        return n;
    };
    EXPECT_EQ(count(), 5u);  // one, TWO, Sub, Deeper, four
    m.begin();
    std::string error;
    ASSERT_TRUE(NBXScriptCat::loadScriptsFromFolder(user, error)) << error;
    m.commit();
    EXPECT_EQ(count(), 5u);
    const opf::object* two = opf::child_by_name(user, "TWO", type::script);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(NBXScript::externalScript(two));
    EXPECT_FALSE(NBXScript::databaseScript(two));
    EXPECT_EQ(NBXScript::text(two), "2");
    const opf::object* four = NBXScript::findScriptByPath(&m.model(), "Scripts\\User Defined\\sub\\deeper\\FOUR");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(NBXScript::text(four), "4");
}

TEST_F(Scripts, StoredTextWinsAndMissingFilesMakeUserScriptsInvalid) {
    write_bytes(scripts_folder / "User Defined" / "stored.vbs", "from the file");
    nbx_test::object_test_model m;
    opf::object* stored = opf::child_by_name(userDefined(m), "stored", type::script);
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(m.set(stored, text_property, opf::string_property("in the model")));
    m.commit();
    EXPECT_EQ(NBXScript::text(stored), "in the model");

    opf::object* missing = m.create(type::script, userDefined(m), "missing");
    m.commit();
    EXPECT_EQ(NBXScript::text(missing), "");
    std::string message = "before";
    EXPECT_FALSE(NBXScript::complete(missing, &message));
    EXPECT_NE(message.find("before\n"), std::string::npos);
    EXPECT_NE(message.find(" is invalid."), std::string::npos);
    // The completeness of the object reports it the same way.
    std::string reasons;
    EXPECT_FALSE(nbx::NBXObject::isComplete(missing, &reasons, false));
    EXPECT_NE(reasons.find("missing is invalid."), std::string::npos) << reasons;
    // A database script without a file or a plug-in text has no text and stays valid.
    opf::object* db = m.create(type::script, userDefined(m), "db");
    ASSERT_TRUE(NBXScript::setAsDatabaseScript(db, true));
    m.commit();
    EXPECT_EQ(NBXScript::text(db), "");
    EXPECT_TRUE(NBXScript::complete(db, nullptr));
}

TEST_F(Scripts, RootCategoryKeepsItsContentsAndBuiltInsTheirNames) {
    nbx_test::object_test_model m;
    opf::object* root = rootCategory(m);
    ASSERT_EQ(root->num_children_of_type(type::script_category), 2u);  // "User Defined" and "Database"
    m.begin();
    EXPECT_EQ(opf::framework::instance().create_object(type::script_category, root), nullptr);
    m.commit();
    for (const char* name : {"Database", "User Defined"}) {
        m.begin();
        EXPECT_FALSE(opf::framework::instance().delete_object(opf::child_by_name(root, name, type::script_category)))
            << name;
        m.commit();
    }
    opf::object* global = opf::child_by_name(root, "GlobalNamespace", type::script);
    m.begin();
    EXPECT_FALSE(opf::framework::instance().delete_object(global));
    m.commit();
    m.begin();
    EXPECT_FALSE(global->set_property(1, opf::string_property("Other")));
    m.commit();
    m.begin();
    EXPECT_FALSE(root->set_property(1, opf::string_property("Other")));
    m.commit();
    EXPECT_EQ(opf::object_name(global), "GlobalNamespace");
}

TEST_F(Scripts, RenamingAnExternalScriptKeepsItsText) {
    write_bytes(scripts_folder / "User Defined" / "old.vbs", "body");
    write_bytes(scripts_folder / "User Defined" / "empty.vbs", "");
    nbx_test::object_test_model m;
    opf::object* old = opf::child_by_name(userDefined(m), "old", type::script);
    opf::object* empty = opf::child_by_name(userDefined(m), "empty", type::script);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(m.set(old, 1, opf::string_property("new")));
    ASSERT_TRUE(m.set(empty, 1, opf::string_property("still empty")));
    m.commit();
    EXPECT_FALSE(NBXScript::externalScript(old));
    EXPECT_EQ(opf::value_of<std::string>(*old, text_property), "body");
    EXPECT_TRUE(old->has_local_property(text_property));
    EXPECT_FALSE(empty->has_local_property(text_property));
    EXPECT_TRUE(fs::exists(scripts_folder / "User Defined" / "old.vbs"));
}

TEST_F(Scripts, DatabaseScriptsByProperty) {
    nbx_test::object_test_model m;
    opf::object* create = NBXScript::findDbScriptByProperty(&m.model(), type::table, 242);  // "Create Script"
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(opf::object_name(create), "Create Script");
    EXPECT_EQ(NBXScript::findDbScriptByName(&m.model(), type::table, "create script"), create);
    EXPECT_EQ(NBXScript::findDbScriptByProperty(&m.model(), type::table, 1), nullptr);
    ASSERT_TRUE(m.set(create, text_property, opf::string_property("CREATE TABLE")));
    m.commit();
    EXPECT_EQ(NBXScript::getGenericScriptText(&m.model(), type::table, 242), "CREATE TABLE");
    EXPECT_TRUE(NBXScript::hasGenericScriptText(&m.model(), type::table, 242));
    // A file in the database's folder is read in place of the plug-in's text.
    std::string category_path;
    NBXScriptCat::path(create->owner(), category_path);
    EXPECT_EQ(category_path.rfind("Scripts\\Database\\", 0), 0u);
    m.begin();
    ASSERT_TRUE(create->delete_property(text_property));
    m.commit();
    std::string error;
    ASSERT_TRUE(NBXScriptCat::writeScriptCatToFile(create->owner(), error)) << error;
    EXPECT_TRUE(NBXScriptCat::categoryExists(create->owner()));
}

}  // namespace

namespace {

TEST_F(Scripts, DatabaseScriptRecordsSurviveOnlyAChangeWithinTheScriptFamily) {
    constexpr std::uint32_t sql_server_2012 = 306, oracle_11g = 62, oracle_12c = 359;
    struct change {
        std::uint32_t from;
        std::uint32_t to;
        bool kept;
    };
    const change changes[] = {
        {oracle_11g, oracle_12c, true},
        {oracle_11g, sql_server_2012, false},
        {sql_server_2012, oracle_11g, false},
        {oracle_12c, oracle_12c, true},
    };
    for (const change& c : changes) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.from), nullptr);
        opf::object* script = m.create(type::script, userDefined(m), "Recorded");
        m.commit();
        ASSERT_TRUE(NBXDatabaseScriptInfo::addDatabaseScript(&m.model(), type::table, 242, script));
        opf::object* found = nullptr;
        ASSERT_TRUE(NBXDatabaseScriptInfo::databaseScript(&m.model(), type::table, 242, found));
        if (c.to != c.from) {
            ASSERT_NE(m.useDatabase(c.to), nullptr);
        }
        m.commit();
        // Setting up another family's script category records that family's
        // own scripts: the user's record is what must go.
        found = nullptr;
        (void)NBXDatabaseScriptInfo::databaseScript(&m.model(), type::table, 242, found);
        EXPECT_EQ(found == script, c.kept) << c.from << " -> " << c.to;
        if (c.to == c.from) continue;
        // Undoing the change does not bring forgotten records back: they are looked up afresh.
        m.model().undo();
        ASSERT_EQ(nbx::NBXModel::databaseType(&m.model()), c.from);
        found = nullptr;
        (void)NBXDatabaseScriptInfo::databaseScript(&m.model(), type::table, 242, found);
        EXPECT_EQ(found == script, c.kept);
    }
}

TEST_F(Scripts, ALoadedModelGetsItsScriptCategoriesAndTheUserScriptsFoundSince) {
    nbx_test::object_test_model m;
    opf::object* table_scripts = NBXScriptCat::findDbScriptCategory(&m.model(), type::table);
    ASSERT_NE(table_scripts, nullptr);
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table_scripts));
    m.commit();
    ASSERT_EQ(NBXScriptCat::findDbScriptCategory(&m.model(), type::table), nullptr);
    const std::string file = (folder / "saved.qmm").string();
    std::string reason;
    ASSERT_TRUE(nbx::NBXModel::saveFile(&m.model(), file, false, false, &reason)) << reason;
    write_bytes(scripts_folder / "User Defined" / "Later.vbs", "' written after the save\n");

    opf::model* loaded = nbx::NBXModel::load(file.c_str(), &reason);
    ASSERT_NE(loaded, nullptr) << reason;
    opf::object* create = NBXScript::findDbScriptByProperty(loaded, type::table, 242);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(opf::object_name(create), "Create Script");
    opf::object* later = NBXScript::findScriptByPath(loaded, "Scripts\\User Defined\\Later");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(NBXScript::externalScript(later));
    EXPECT_EQ(NBXScript::text(later), "' written after the save\n");
    // The model is registered: a second registration is refused.
    EXPECT_FALSE(NBXScriptInfo::addModelInfo(loaded));
    EXPECT_FALSE(NBXDatabaseScriptInfo::addModelInfo(loaded));
    EXPECT_FALSE(loaded->in_transaction());
    EXPECT_TRUE(opf::framework::instance().delete_object(loaded->as_object()));
}

}  // namespace

// The script files embedded in this program at build time (scripts/*.vbs).
extern const nbx::script_resource_table sqlgen_test_scripts;

namespace {

TEST(EmbeddedScripts, EachFileIsEmbeddedByteForByte) {
    const std::pair<int, const char*> files[] = {
        {201, "crlf.vbs"}, {202, "nul_and_hashes.vbs"}, {203, "empty.vbs"}, {204, "every_byte.vbs"}};
    ASSERT_EQ(sqlgen_test_scripts.count, std::size(files));
    for (const auto& [id, name] : files) {
        const std::string bytes = file_bytes(fs::path(QM_SQLGEN_SCRIPTS_DIR) / name);
        const nbx::script_resource* found = nullptr;
        for (std::size_t i = 0; i < sqlgen_test_scripts.count; ++i)
            if (sqlgen_test_scripts.entries[i].id == id) found = &sqlgen_test_scripts.entries[i];
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(std::string(found->bytes, found->size), bytes) << name;
    }
    EXPECT_EQ(file_bytes(fs::path(QM_SQLGEN_SCRIPTS_DIR) / "every_byte.vbs").size(), 256u);

    // Loaded as a built-in text: CR LF kept, the text ends at a NUL or "##".
    const nbx::script_resource_table* before = nbx::setCurrentScriptResources(&sqlgen_test_scripts);
    std::string text;
    EXPECT_TRUE(NBXScript::loadScriptFromResource(201, text));
    EXPECT_EQ(text, "Sub A\r\n  x = \"#\" ' \xc3\xa9\r\nEnd Sub\r\n");
    EXPECT_TRUE(NBXScript::loadScriptFromResource(202, text));
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(NBXScript::loadScriptFromResource(203, text));
    EXPECT_EQ(text, "");
    nbx::setCurrentScriptResources(before);
}

}  // namespace
