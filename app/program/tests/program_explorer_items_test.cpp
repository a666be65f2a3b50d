// The menus of the Diagrams tree's and the Script Explorer's items in the
// program's whole window: each has its tree's own entries and then those of
// every explorer tree, and Rename there renames the object in place as one
// change that the frame's Undo takes back. The explorer's "New Explorer
// &List" and a list's "Edit With &Wizard" run the explorer list wizard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <vector>

#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "explorer_list_wizard.h"
#include "item_menu_driving.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

class ProgramExplorerItemsTest : public WindowTest {
protected:
    // The item under the view's root whose texts follow the path.
    static QModelIndex itemAt(QTreeView* view, const QStringList& path) {
        const QAbstractItemModel& items = *view->model();
        QModelIndex index;
        for (const QString& text : path) {
            QModelIndex found;
            for (int row = 0; row < items.rowCount(index) && !found.isValid(); ++row)
                if (items.index(row, 0, index).data().toString() == text) found = items.index(row, 0, index);
            if (!found.isValid()) return {};
            index = found;
        }
        return index;
    }
    QStringList diagramTitles() const {
        QStringList titles;
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList()) titles << window->windowTitle();
        return titles;
    }
    // Types the name into the open label editor and ends the edit.
    static bool typeName(QTreeView* view, const QString& name) {
        auto* editor = view->findChild<QLineEdit*>();
        if (editor == nullptr) return false;
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    }
};

TEST_F(ProgramExplorerItemsTest, ADiagramRenamedFromItsExplorerMenuRenamesItsWindowAndUndoes) {
    start({examplePath("orders-postgresql.nbx")});
    QTreeView* diagrams = frame().modelExplorer()->diagramsTree();
    ASSERT_NE(diagrams, nullptr);
    const QString modelName = diagrams->model()->index(0, 0).data().toString();
    const QModelIndex item = itemAt(diagrams, {modelName, "Model Subset 1", "Diagram 1"});
    ASSERT_TRUE(item.isValid());
    ASSERT_EQ(diagramTitles(), QStringList{"Model Subset 1.Diagram 1"});
    const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(diagrams, item, "&Rename", true);
    ASSERT_TRUE(menu.chosen) << menu.entries.join(", ").toStdString();
    ASSERT_GE(menu.entries.size(), 4);
    EXPECT_EQ(menu.entries.mid(0, 4),
              (QStringList{"&Open", "&Close", "&New Display", "&New Diagram\tCtrl+Enter"}))
        << "the diagram's own entries, then every tree's";
    ASSERT_TRUE(typeName(diagrams, "OVERVIEW"));
    EXPECT_EQ(lastUndoName(), "Change Diagram Name to OVERVIEW");
    EXPECT_EQ(diagramTitles(), QStringList{"Model Subset 1.OVERVIEW"});
    EXPECT_TRUE(itemAt(diagrams, {modelName, "Model Subset 1", "OVERVIEW"}).isValid());
    screenshot("program-diagram-renamed-from-explorer");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(diagramTitles(), QStringList{"Model Subset 1.Diagram 1"});
    EXPECT_TRUE(itemAt(diagrams, {modelName, "Model Subset 1", "Diagram 1"}).isValid());
}

TEST_F(ProgramExplorerItemsTest, AScriptMadeFromTheScriptExplorersMenuIsRenamedThere) {
    start({examplePath("orders-postgresql.nbx")});
    QDockWidget* pane = frame().scriptExplorerPane();
    ASSERT_NE(pane, nullptr);
    pane->show();
    QApplication::processEvents();
    QTreeView* scripts = frame().scriptExplorer()->scriptsTree();
    ASSERT_NE(scripts, nullptr);
    const opf::object* user = nbx::NBXModel::userDefinedScriptsCategory(currentModel());
    ASSERT_NE(user, nullptr);
    const std::size_t before = user->num_children_of_type(nbx::meta_type::script);
    ASSERT_TRUE(explorer::testing::openItemMenu(scripts, itemAt(scripts, {"User Defined"}), "New S&cript").chosen);
    ASSERT_EQ(user->num_children_of_type(nbx::meta_type::script), before + 1);
    const opf::object* made = user->child_at(nbx::meta_type::script, static_cast<std::uint32_t>(before));
    const QString madeName = QString::fromStdString(opf::object_name(made));
    scripts->expand(itemAt(scripts, {"User Defined"}));
    const QModelIndex item = itemAt(scripts, {"User Defined", madeName});
    ASSERT_TRUE(item.isValid()) << madeName.toStdString();
    const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(scripts, item, "&Rename");
    ASSERT_TRUE(menu.chosen) << menu.entries.join(", ").toStdString();
    EXPECT_EQ(menu.entries.mid(0, 2), (QStringList{"&Run", "&Save To Disk"}));
    EXPECT_TRUE(menu.entries.contains("&Delete"));
    ASSERT_TRUE(typeName(scripts, "Nightly"));
    EXPECT_EQ(opf::object_name(made), "Nightly");
    EXPECT_TRUE(itemAt(scripts, {"User Defined", "Nightly"}).isValid());
    screenshot("program-script-renamed-from-explorer");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(made), madeName.toStdString());
}

// The wizard's run: the chain of types chosen, Next through the levels, Finish.
std::function<int(QDialog&)> walkExplorerListWizard(const QString& chain, bool* ran) {
    return [chain, ran](QDialog& dialog) {
        auto* wizard = dynamic_cast<wizards::ExplorerListWizard*>(&dialog);
        EXPECT_NE(wizard, nullptr) << dialog.metaObject()->className();
        if (wizard == nullptr) return dialog.result();
        *ran = true;
        EXPECT_TRUE(wizard->listTypePage()->selectPath(chain)) << chain.toStdString();
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        while (wizard->nextButton()->isVisible() && wizard->currentPage() == wizard->filterPage())
            QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
        return dialog.result();
    };
}

std::vector<opf::object*> explorerListsOf(opf::model* model) {
    std::vector<opf::object*> found;
    opf::children_by_type(model->as_object(), found, nbx::meta_type::explorer_list);
    return found;
}

// "New Explorer &List" of the explorer's menu runs the wizard: the list of
// the columns of tables shows in the objects tree with the columns below it,
// and one Undo takes it away.
TEST_F(ProgramExplorerItemsTest, NewExplorerListRunsTheWizardWhoseListShowsInTheExplorerUntilUndone) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    const std::size_t before = explorerListsOf(model).size();
    const auto name = [model](std::uint32_t type) {
        return QString::fromStdString(nbx::NBXModel::metaNameObj(model, type, nbx::NBXModel::databaseType(model)));
    };
    QTreeView* objects = objectsTree();
    ASSERT_FALSE(itemAt(objects, {name(nbx::meta_type::column)}).isValid()) << "no list of columns yet";
    bool ran = false;
    answerNext(walkExplorerListWizard(name(nbx::meta_type::table) + "." + name(nbx::meta_type::column), &ran));
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::newExplorerList);
    ASSERT_TRUE(ran) << "the wizard ran";
    QApplication::processEvents();
    ASSERT_EQ(explorerListsOf(model).size(), before + 1);
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
    const QModelIndex item = itemAt(objects, {name(nbx::meta_type::column)});
    ASSERT_TRUE(item.isValid()) << "the new list shows in the explorer";
    objects->expand(item);
    QApplication::processEvents();
    EXPECT_GT(objects->model()->rowCount(item), 0) << "with the columns below it";
    screenshot("program-explorer-list-wizard-made");

    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(explorerListsOf(model).size(), before);
    EXPECT_FALSE(itemAt(objects, {name(nbx::meta_type::column)}).isValid()) << "Undo took the list away";
}

// A folder's menu offers "New Explorer &List", and a list's "Edit With
// &Wizard", right after New; the wizard reworks that list.
TEST_F(ProgramExplorerItemsTest, EditWithWizardOnAListReworksItAndAFolderOffersNewLists) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    QTreeView* objects = objectsTree();
    const explorer::testing::ItemMenu folderMenu = explorer::testing::openItemMenu(objects, itemAt(objects, {"Security"}), "");
    ASSERT_GE(folderMenu.entries.size(), 3);
    EXPECT_TRUE(folderMenu.entries.front().startsWith("&New")) << folderMenu.entries.join(", ").toStdString();
    EXPECT_EQ(folderMenu.entries[1], "New Explorer &List") << folderMenu.entries.join(", ").toStdString();
    EXPECT_EQ(folderMenu.entries[2], "C&ut") << "the common entries after the folder's own";
    const QString tableName =
        QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::table, nbx::NBXModel::databaseType(model)));
    const QString indexName =
        QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::index, nbx::NBXModel::databaseType(model)));
    const QModelIndex tables = itemAt(objects, {tableName});
    ASSERT_TRUE(tables.isValid());
    auto* items = dynamic_cast<shell::ExplorerTreeModel*>(objects->model());
    ASSERT_NE(items, nullptr);
    opf::object* list = items->objectAt(tables);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->type(), nbx::meta_type::explorer_list);
    const std::size_t before = explorerListsOf(model).size();
    const explorer::testing::ItemMenu listMenu = explorer::testing::openItemMenu(objects, tables, "");
    ASSERT_GE(listMenu.entries.size(), 2);
    EXPECT_EQ(listMenu.entries[1], "Edit With &Wizard") << listMenu.entries.join(", ").toStdString();
    bool ran = false;
    answerNext(walkExplorerListWizard(tableName + "." + indexName, &ran));
    ASSERT_TRUE(explorer::testing::openItemMenu(objects, tables, "Edit With &Wizard").chosen);
    ASSERT_TRUE(ran);
    EXPECT_EQ(explorerListsOf(model).size(), before) << "the list is reworked, not copied";
    EXPECT_EQ(nbx::NBXExplorerLists::leafType(list), nbx::meta_type::index);
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    EXPECT_EQ(nbx::NBXExplorerLists::leafType(list), nbx::meta_type::table);
}

// A folder's "New Explorer &List" runs the wizard for a list in that folder;
// "Do not run Explorer List wizard again", ticked there, turns the wizard
// off: the next "New Explorer &List" makes the bare list at once.
TEST_F(ProgramExplorerItemsTest, AFoldersNewListIsMadeThereAndTheWizardCanBeTurnedOff) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    QTreeView* objects = objectsTree();
    auto* items = dynamic_cast<shell::ExplorerTreeModel*>(objects->model());
    ASSERT_NE(items, nullptr);
    opf::object* folder = items->objectAt(itemAt(objects, {"Security"}));
    ASSERT_NE(folder, nullptr);
    const std::size_t inFolder = folder->num_children_of_type(nbx::meta_type::explorer_list);
    const QString tableName =
        QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::table, nbx::NBXModel::databaseType(model)));
    bool ran = false;
    answerNext([&ran, tableName](QDialog& dialog) {
        auto* wizard = dynamic_cast<wizards::ExplorerListWizard*>(&dialog);
        EXPECT_NE(wizard, nullptr) << dialog.metaObject()->className();
        if (wizard == nullptr) return dialog.result();
        ran = true;
        EXPECT_TRUE(wizard->listTypePage()->selectPath(tableName));
        QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
        QCheckBox* box = wizard->filterPage()->runAgainBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(explorer::testing::openItemMenu(objects, itemAt(objects, {"Security"}), "New Explorer &List").chosen);
    ASSERT_TRUE(ran);
    EXPECT_EQ(folder->num_children_of_type(nbx::meta_type::explorer_list), inFolder + 1) << "the list is in the folder";
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
    EXPECT_EQ(shell::settings().readInt("Dialogs", "ExplrListWzrd", 1), 0);

    const std::size_t dialogs = shown().size();
    ASSERT_TRUE(explorer::testing::openItemMenu(objects, itemAt(objects, {"Security"}), "New Explorer &List").chosen);
    EXPECT_EQ(shown().size(), dialogs) << "no wizard this time";
    EXPECT_EQ(folder->num_children_of_type(nbx::meta_type::explorer_list), inFolder + 2);
    EXPECT_EQ(lastUndoName(), "Create New Explorer List");
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::newExplorerList);
    EXPECT_EQ(shown().size(), dialogs) << "nor from the explorer's menu";
    EXPECT_EQ(lastUndoName(), "Create New Explorer List");
}

}  // namespace
}  // namespace qm::program
