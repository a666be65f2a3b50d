// Select Previous Sibling and Select Next Sibling in the program's window:
// their buttons on the Selection Edit bar follow each change the user makes
// to the names of the selected table's siblings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "frame/command_ids.h"
#include "frame/main_frame.h"
#include "opf/object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

namespace command = shell::command;

class ProgramSiblingCommandsTest : public shell::testing::WindowTest {
protected:
    std::int32_t positionOf(const char* table) const {
        const opf::object* o = tableNamed(table);
        return o->owner()->child_position(o);
    }
    // The button of the Selection Edit bar that runs the command.
    QToolButton* barButton(int id) const {
        auto* bar = frame().findChild<QToolBar*>("Selection Edit");
        if (bar == nullptr) return nullptr;
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->data().toInt() == id)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        return nullptr;
    }
    // "<" when Select Previous Sibling's button can be pressed, ">" when
    // Select Next Sibling's can.
    QString siblingButtons() const {
        QToolButton* previous = barButton(command::selectPreviousSibling);
        QToolButton* next = barButton(command::selectNextSibling);
        if (previous == nullptr || next == nullptr) return "no buttons";
        return QString(previous->isEnabled() ? "<" : "") + (next->isEnabled() ? ">" : "");
    }
    void pressBarButton(int id) {
        QToolButton* button = barButton(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The selected table renamed in the Model Explorer as the user does:
    // its item clicked, Return, the name typed, the edit left by Return or
    // by Tab.
    void renameSelectedInExplorer(const QString& name, Qt::Key leaveBy) {
        ASSERT_FALSE(frame().observedSelection().empty());
        ASSERT_TRUE(clickObject(frame().observedSelection().front()));
        QTreeView* tree = objectsTree();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        auto* editor = tree->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "Return opens the editor";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, leaveBy);
        QApplication::processEvents();
    }
};

// A rename that moves the table to the other end of the names (in small
// letters: the order ignores case), its undo and redo by the bar's
// buttons, another table reached by the bar and renamed past the end, the
// renames of the tables around a third one undone, and a new table made
// after the last one by name, its undo and redo.
TEST_F(ProgramSiblingCommandsTest, TheButtonsFollowRenamesTypedInTheExplorerAndTheirUndo) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_LT(positionOf("CUSTOMER"), positionOf("ORDERS"));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    struct step {
        const char* what;
        std::function<void()> act;
        std::string selected;
        QString buttons;
    };
    const step steps[] = {
        {"the last table chosen", [this] { ASSERT_TRUE(clickObject(tableNamed("PRODUCT"))); }, "PRODUCT", "<"},
        {"renamed to the front", [this] { renameSelectedInExplorer("article", Qt::Key_Return); }, "article", ">"},
        {"the rename undone", [this] { pressBarButton(command::editUndo); }, "PRODUCT", "<"},
        {"and redone", [this] { pressBarButton(command::editRedo); }, "article", ">"},
        {"the next sibling", [this] { pressBarButton(command::selectNextSibling); }, "CUSTOMER", "<>"},
        // Tab takes the tree on to another item: the renamed one is clicked again.
        {"renamed past the end",
         [this] {
             renameSelectedInExplorer("zone", Qt::Key_Tab);
             ASSERT_TRUE(clickObject(tableNamed("zone")));
         },
         "zone", "<"},
        {"the previous sibling", [this] { pressBarButton(command::selectPreviousSibling); }, "ORDERS", "<>"},
        {"the rename of the other undone", [this] { pressBarButton(command::editUndo); }, "ORDERS", "<"},
        {"and the first rename", [this] { pressBarButton(command::editUndo); }, "ORDERS", "<>"},
        {"the last table chosen again", [this] { ASSERT_TRUE(clickObject(tableNamed("PRODUCT"))); }, "PRODUCT", "<"},
        // Ctrl+Return on a table's item makes a table beside it, named after its type.
        {"a new table made from its item",
         [this] {
             objectsTree()->setFocus();
             QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
             QApplication::processEvents();
             ASSERT_NE(tableNamed("Table_1"), nullptr);
             ASSERT_TRUE(clickObject(tableNamed("PRODUCT")));
         },
         "PRODUCT", "<>"},
        {"the new table undone", [this] { pressBarButton(command::editUndo); }, "PRODUCT", "<"},
        {"and redone", [this] { pressBarButton(command::editRedo); }, "PRODUCT", "<>"},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return selectedName() == s.selected && siblingButtons() == s.buttons; }))
            << "selected " << selectedName() << ", buttons " << siblingButtons().toStdString();
    }
    screenshot("sibling-buttons-after-renames");
}

}  // namespace
}  // namespace qm::program
