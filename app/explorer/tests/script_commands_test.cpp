// The Script Explorer in the real window: its item menu, Save To Disk into
// the user's scripts folder whatever the names hold, Refresh From Disk as one
// undoable change (a failed one leaving no trace), and the file names a
// script is saved under.

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "frame/main_frame.h"
#include "item_menu_driving.h"
#include "nbx/object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "script_commands.h"
#include "script_file_names.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

namespace fs = std::filesystem;
using explorer::cleanScriptFileName;
using explorer::ScriptCommands;
namespace script_command = explorer::script_command;

TEST(ScriptFileNames, KeepOnlyOnePlainName) {
    const std::string accents(300, 'a');
    struct Case {
        std::string name;
        std::string file;  // empty: refused
    };
    const Case cases[] = {
        {"Plain Name", "Plain Name"},
        {"../x", "..x"},
        {"a/b", "ab"},
        {"a\\..\\b", "a..b"},
        {std::string("n\0ul", 4), "nul"},
        {"tab\there\n", "tabhere"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"/\\", ""},
        {accents, std::string(255, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanScriptFileName(c.name), c.file) << c.name;
    // Cut at a whole character: two-byte letters never leave half of one.
    std::string letters;
    for (int i = 0; i < 200; ++i) letters += "\xc3\xa9";
    const std::string cut = cleanScriptFileName(letters, 251);
    EXPECT_EQ(cut.size(), 250u);
    EXPECT_EQ(cut, letters.substr(0, 250));
}

class ScriptExplorerTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        model_ = currentModel();
        ASSERT_NE(model_, nullptr);
        user_ = nbx::NBXModel::userDefinedScriptsCategory(model_);
        ASSERT_NE(user_, nullptr);
        userFolder_ = fs::path(nbx::NBXModel::userScriptsFolder()) / "User Defined";
        QDockWidget* pane = frame().scriptExplorerPane();
        ASSERT_NE(pane, nullptr);
        pane->show();
        QApplication::processEvents();
    }

    QTreeView* view() const { return frame().scriptExplorer()->scriptsTree(); }
    ScriptCommands* commands() const { return view()->findChild<ScriptCommands*>(); }

    // The item of the object, found by opening the tree's items on the way.
    QModelIndex itemOf(const opf::object* object) const {
        auto* items = static_cast<ExplorerTreeModel*>(view()->model());
        std::vector<QModelIndex> pending{QModelIndex()};
        while (!pending.empty()) {
            const QModelIndex at = pending.back();
            pending.pop_back();
            for (int row = 0; row < items->rowCount(at); ++row) {
                const QModelIndex child = items->index(row, 0, at);
                if (items->objectAt(child) == object) return child;
                pending.push_back(child);
            }
        }
        return {};
    }
    bool select(const opf::object* object) {
        const QModelIndex item = itemOf(object);
        if (!item.isValid()) return false;
        view()->scrollTo(item);
        view()->setCurrentIndex(item);
        return true;
    }
    bool runOn(const opf::object* object, int command) {
        if (!select(object)) {
            ADD_FAILURE() << "no item shows " << opf::object_name(object);
            return false;
        }
        ScriptCommands* scripts = commands();
        if (scripts == nullptr) {
            ADD_FAILURE() << "the Script Explorer has no commands";
            return false;
        }
        const bool done = scripts->run(command);
        QApplication::processEvents();
        return done;
    }
    opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name, const std::string& text = {}) {
        model_->begin_transaction("Make");
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        if (type == nbx::meta_type::script) {
            EXPECT_TRUE(nbx::NBXScript::setText(made, text));
        }
        EXPECT_NE(model_->end_transaction(), nullptr);
        QApplication::processEvents();
        return made;
    }
    static std::string fileText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every script file below the case's folder that is not in the user's scripts folder.
    QStringList filesOutsideScriptsFolder() const {
        QStringList outside;
        const QString scripts = QString::fromStdString(nbx::NBXModel::userScriptsFolder());
        QDirIterator files(tempPath(""), {"*.vbs"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!file.startsWith(scripts + QLatin1Char('/'))) outside << file;
        }
        return outside;
    }

    opf::model* model_ = nullptr;
    opf::object* user_ = nullptr;
    fs::path userFolder_;
};

TEST_F(ScriptExplorerTest, TheMenuOffersWhatEachItemCanDo) {
    opf::object* script = make(nbx::meta_type::script, user_, "Hello", "' hello");
    opf::object* external = make(nbx::meta_type::script_category, user_, "Outside");
    model_->begin_transaction("External");
    ASSERT_TRUE(nbx::NBXScriptCat::setAsExternalScriptCat(external, true));
    ASSERT_NE(model_->end_transaction(), nullptr);
    QApplication::processEvents();
    auto entries = [this](const opf::object* object) {
        QStringList texts;
        std::unique_ptr<QMenu> menu = commands()->buildMenu(itemOf(object));
        if (menu)
            for (const QAction* action : menu->actions())
                texts << action->text() + (action->isEnabled() ? "" : " (greyed)");
        return texts;
    };
    EXPECT_EQ(entries(script), (QStringList{"&Run", "&Save To Disk"}));
    EXPECT_EQ(entries(user_), (QStringList{"&Save To Disk", "&Refresh From Disk", "&Save Recursively To Disk",
                                           "New S&cript"}));
    EXPECT_EQ(entries(external), (QStringList{"&Save To Disk", "&Refresh From Disk", "&Save Recursively To Disk",
                                              "New S&cript (greyed)"}));
    // The tree: the user's category at the top, categories before scripts.
    auto* items = view()->model();
    EXPECT_EQ(items->index(0, 0).data().toString(), "User Defined");
    QStringList underUser;
    const QModelIndex userItem = itemOf(user_);
    for (int row = 0; row < items->rowCount(userItem); ++row) underUser << items->index(row, 0, userItem).data().toString();
    EXPECT_EQ(underUser, (QStringList{"Outside", "Hello"}));
    EXPECT_EQ(items->headerData(0, Qt::Horizontal).toString(), "Scripts");
    EXPECT_FALSE(runOn(external, script_command::newScript));
    ASSERT_TRUE(runOn(user_, script_command::newScript));
    EXPECT_EQ(lastUndoName(), "Create New Script");
    ASSERT_TRUE(select(script));
    screenshot("explorer-script-explorer");
}

// Hostile names are saved under a cleaned name inside the user's scripts
// folder, their text kept in the model; a name with nothing plain left is
// refused with a message, and nothing is written anywhere else.
TEST_F(ScriptExplorerTest, SaveToDiskWritesOnlyIntoTheScriptsFolderUnderACleanedName) {
    struct Case {
        std::string name;
        std::string file;  // empty: refused
    };
    const Case cases[] = {
        {"../x", "..x.vbs"},
        {"a/b", "ab.vbs"},
        {"../../../../escaped", "........escaped.vbs"},
        {std::string("n\0ul", 4), "nul.vbs"},
        {std::string(400, 'L'), std::string(251, 'L') + ".vbs"},
        {"..", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = "' the script " + c.file;
        opf::object* script = make(nbx::meta_type::script, user_, c.name, text);
        const std::size_t messagesBefore = messages().size();
        const bool saved = runOn(script, script_command::saveToDisk);
        if (c.file.empty()) {
            EXPECT_FALSE(saved);
            ASSERT_EQ(messages().size(), messagesBefore + 1) << "the refusal is told";
            EXPECT_TRUE(messages().back().contains("cannot be the name of a file")) << messages().back().toStdString();
        } else {
            EXPECT_TRUE(saved);
            EXPECT_EQ(fileText(userFolder_ / c.file), text + "\n");
            EXPECT_TRUE(script->has_local_property(339)) << "the model keeps the text its path cannot reach";
        }
    }
    EXPECT_EQ(filesOutsideScriptsFolder(), QStringList());
    // A category of a hostile name makes a cleaned folder inside.
    opf::object* category = make(nbx::meta_type::script_category, user_, "../up");
    EXPECT_TRUE(runOn(category, script_command::saveToDisk));
    EXPECT_TRUE(fs::is_directory(userFolder_ / "..up"));
    EXPECT_FALSE(fs::exists(userFolder_.parent_path() / "up"));
}

// A plain script goes to its file through the script library; saved again
// once its text lives on disk only, it keeps its file's text.
TEST_F(ScriptExplorerTest, SavingAScriptWhoseTextIsOnDiskKeepsTheFile) {
    opf::object* script = make(nbx::meta_type::script, user_, "Plain", "' plain text");
    ASSERT_TRUE(runOn(script, script_command::saveToDisk));
    EXPECT_EQ(fileText(userFolder_ / "Plain.vbs"), "' plain text\n");
    EXPECT_FALSE(script->has_local_property(339)) << "the file holds the text now";
    ASSERT_TRUE(runOn(script, script_command::saveToDisk));
    EXPECT_EQ(fileText(userFolder_ / "Plain.vbs"), "' plain text\n") << "saved again, not emptied";
}

// Run shows what the script wrote, and nothing when it wrote nothing.
TEST_F(ScriptExplorerTest, RunShowsTheScriptsOutputOnlyWhenThereIsSome) {
    struct Case {
        const char* body;
        const char* shown;  // null: no message
    };
    const Case cases[] = {
        {"Document.Write \"written by the script\"", "written by the script"},
        {"' writes nothing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string text = std::string("Sub Evaluate_OnLoad()\n"
                                             "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
                                             "    Set Document = Context.ScriptDocument\n") +
                                 c.body + "\nEnd Sub\n";
        opf::object* script = make(nbx::meta_type::script, user_, "Runs", text);
        const std::size_t before = messages().size();
        EXPECT_TRUE(runOn(script, script_command::run));
        if (c.shown == nullptr) {
            EXPECT_EQ(messages().size(), before);
        } else {
            ASSERT_EQ(messages().size(), before + 1);
            EXPECT_EQ(messages().back(), c.shown);
        }
    }
}

TEST_F(ScriptExplorerTest, RefreshFromDiskIsOneUndoableChangeAndAFailedOneLeavesNoTrace) {
    opf::object* missing = make(nbx::meta_type::script_category, user_, "Missing");
    const std::string before = lastUndoName();
    const std::size_t messagesBefore = messages().size();
    EXPECT_FALSE(runOn(missing, script_command::refreshFromDisk));
    EXPECT_EQ(messages().size(), messagesBefore + 1) << "the library's message is shown";
    EXPECT_EQ(lastUndoName(), before) << "rolled back";

    fs::create_directories(userFolder_ / "Loaded");
    std::ofstream(userFolder_ / "Loaded" / "FromDisk.vbs") << "' from disk\n";
    opf::object* loaded = make(nbx::meta_type::script_category, user_, "Loaded");
    ASSERT_TRUE(runOn(loaded, script_command::refreshFromDisk));
    EXPECT_EQ(lastUndoName(), "Refresh Script Category");
    EXPECT_EQ(loaded->num_children_of_type(nbx::meta_type::script), 1u);
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(loaded->num_children_of_type(nbx::meta_type::script), 0u);
}

TEST_F(ScriptExplorerTest, SaveRecursivelyWritesTheCategoryWithItsScriptsAndSubcategories) {
    opf::object* top = make(nbx::meta_type::script_category, user_, "Top");
    opf::object* inner = make(nbx::meta_type::script_category, top, "In/ner");
    (void)make(nbx::meta_type::script, top, "One", "' one");
    (void)make(nbx::meta_type::script, inner, "Two", "' two");
    ASSERT_TRUE(runOn(top, script_command::saveRecursively));
    EXPECT_EQ(fileText(userFolder_ / "Top" / "One.vbs"), "' one\n");
    EXPECT_EQ(fileText(userFolder_ / "Top" / "Inner" / "Two.vbs"), "' two\n");
    EXPECT_EQ(filesOutsideScriptsFolder(), QStringList());
}

// Right-clicked, a script's menu has the Script Explorer's entries first,
// then every tree's; "&Rename" renames it in place and the Delete key
// deletes it, each one change that undoes; "&Save To Disk" runs from the
// same menu.
TEST_F(ScriptExplorerTest, ItsMenuEndsWithEveryTreesEntriesThatRenameAndDeleteScripts) {
    opf::object* script = make(nbx::meta_type::script, user_, "Hello", "' hello");
    const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(view(), itemOf(script), "&Rename");
    ASSERT_TRUE(menu.chosen) << menu.entries.join(", ").toStdString();
    ASSERT_GE(menu.entries.size(), 3);
    const QString scriptType = QString::fromStdString(nbx::NBXModel::metaNameObj(model_, nbx::meta_type::script, 0));
    EXPECT_EQ(menu.entries.mid(0, 3), (QStringList{"&Run", "&Save To Disk", "&New " + scriptType + "\tCtrl+Enter"}));
    for (const QString entry : {"&Delete", "&Rename", "&Expand All"})
        EXPECT_TRUE(menu.entries.contains(entry)) << entry.toStdString();
    auto* editor = view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "Rename opens the editor";
    EXPECT_EQ(editor->text(), "Hello");
    editor->selectAll();
    QTest::keyClicks(editor, "Greeting");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(script), "Greeting");
    const auto* reopened = view()->findChild<QLineEdit*>();
    EXPECT_TRUE(reopened == nullptr || !reopened->isVisible()) << "the Return that ends the edit opens no other";
    EXPECT_EQ(lastUndoName(), "Change " + nbx::NBXObject::metaName(script) + " Name to Greeting");
    EXPECT_TRUE(itemOf(script).isValid());
    EXPECT_EQ(itemOf(script).data().toString(), "Greeting");

    // Saved from the same menu: the file takes the new name.
    ASSERT_TRUE(explorer::testing::openItemMenu(view(), itemOf(script), "&Save To Disk").chosen);
    EXPECT_EQ(fileText(userFolder_ / "Greeting.vbs"), "' hello\n");

    const std::uint32_t id = script->id();
    ASSERT_TRUE(select(script));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(model_->find_object(id), nullptr) << "the Delete key deletes the script";
    model_->undo();
    QApplication::processEvents();
    opf::object* back = model_->find_object(id);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(itemOf(back).isValid()) << "undo brings its item back";
}

}  // namespace
}  // namespace qm::shell::testing
