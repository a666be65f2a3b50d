// The Script Explorer and the Diagrams tree in the program's whole window:
// a change of the model leaves open what the user opened, and an item
// renamed in place (F2, typed, Return) is renamed without the view losing
// its editor under it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

// The warnings Qt logs while it is installed.
class QtWarnings {
public:
    QtWarnings() {
        seen().clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg || type == QtCriticalMsg) seen() << text;
        });
    }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& seen() {
        static QStringList texts;
        return texts;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

// The item of the tree whose text is `text`, searched below the open items
// and the top ones; invalid when none shows it.
QModelIndex itemNamed(const QTreeView& view, const QString& text, const QModelIndex& parent = {}) {
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        if (at.data().toString() == text) return at;
        if (!parent.isValid() || view.isExpanded(parent))
            if (const QModelIndex below = itemNamed(view, text, at); below.isValid()) return below;
    }
    return {};
}

QStringList openItems(const QTreeView& view, const QModelIndex& parent = {}) {
    QStringList open;
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        if (!view.isExpanded(at)) continue;
        open << at.data().toString();
        open += openItems(view, at);
    }
    return open;
}

class ProgramExplorerRenamesTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
    }
    QTreeView* scripts() const { return frame().scriptExplorer()->scriptsTree(); }
    // A script of the user's, made as one change.
    opf::object* userScript(const std::string& name) {
        opf::model* model = currentModel();
        opf::object* category = nbx::NBXModel::userDefinedScriptsCategory(model);
        EXPECT_NE(category, nullptr);
        if (category == nullptr) return nullptr;
        opf::transaction_object change(model, "Make Script");
        opf::object* script = opf::framework::instance().create_object(nbx::meta_type::script, category);
        if (script == nullptr || !script->set_property(1, opf::string_property(name)) || !change.commit())
            return nullptr;
        QApplication::processEvents();
        return script;
    }
    // Renames the item as the user does: selected, F2, the name typed, Return.
    void renameInPlace(QTreeView* view, const QModelIndex& item, const QString& name) {
        ASSERT_TRUE(item.isValid());
        frame().activateWindow();
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "F2 opens the editor";
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(ProgramExplorerRenamesTest, TheScriptExplorerKeepsItsOpenBranchesAfterAChange) {
    frame().scriptExplorerPane()->show();
    frame().scriptExplorerPane()->raise();
    ASSERT_NE(userScript("Hello"), nullptr);
    scripts()->expandAll();
    QApplication::processEvents();
    const QStringList open = openItems(*scripts());
    ASSERT_FALSE(open.isEmpty());
    // Any change of the model remakes the tree.
    ASSERT_NE(userScript("Another"), nullptr);
    EXPECT_EQ(openItems(*scripts()).join(", ").toStdString(), open.join(", ").toStdString());
    EXPECT_TRUE(itemNamed(*scripts(), "Another").isValid()) << "the new script shows in its open category";
    screenshot("script-explorer-kept-open");
}

TEST_F(ProgramExplorerRenamesTest, ARenameInPlaceInTheScriptsAndDiagramsTreesLeavesTheViewItsEditor) {
    frame().scriptExplorerPane()->show();
    frame().scriptExplorerPane()->raise();
    opf::object* script = userScript("Hello");
    ASSERT_NE(script, nullptr);
    scripts()->expandAll();
    QApplication::processEvents();
    {
        const QtWarnings warnings;
        renameInPlace(scripts(), itemNamed(*scripts(), "Hello"), "Greeting");
        EXPECT_EQ(opf::object_name(script), "Greeting");
        EXPECT_TRUE(itemNamed(*scripts(), "Greeting").isValid());
        EXPECT_TRUE(QtWarnings::seen().filter("closeEditor").isEmpty()) << QtWarnings::seen().join('\n').toStdString();
    }

    QTreeView* diagrams = frame().modelExplorer()->diagramsTree();
    frame().modelExplorerPane()->show();
    frame().modelExplorerPane()->raise();
    diagrams->expandAll();
    QApplication::processEvents();
    const QModelIndex diagram = itemNamed(*diagrams, "Diagram 1");
    ASSERT_TRUE(diagram.isValid());
    {
        const QtWarnings warnings;
        renameInPlace(diagrams, diagram, "Overview");
        EXPECT_TRUE(itemNamed(*diagrams, "Overview").isValid());
        EXPECT_TRUE(QtWarnings::seen().filter("closeEditor").isEmpty()) << QtWarnings::seen().join('\n').toStdString();
    }
    screenshot("diagrams-tree-renamed");
}

}  // namespace
}  // namespace qm::program
