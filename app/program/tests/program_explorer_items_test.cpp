// The menus of the Diagrams tree's and the Script Explorer's items in the
// program's whole window: each has its tree's own entries and then those of
// every explorer tree, and Rename there renames the object in place as one
// change that the frame's Undo takes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeView>

#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "item_menu_driving.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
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

}  // namespace
}  // namespace qm::program
