// The Selection Edit bar's commands on the selected objects: moving a table
// among its siblings in one named change, selecting its previous or next
// sibling; and Shift+Ctrl+L, which turns the reverse-engineering log on and off.

#include <QApplication>
#include <QTest>
#include <QToolBar>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/model_tool_commands.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class SelectionEditTest : public WindowTest {
protected:
    std::int32_t positionOf(const char* table) const {
        const opf::object* o = tableNamed(table);
        return o->owner()->child_position(o);
    }
};

TEST_F(SelectionEditTest, TheBarHoldsTheObjectCommandsInItsOrder) {
    start({examplePath("orders-postgresql.nbx")});
    auto* bar = frame().findChild<QToolBar*>("Selection Edit");
    ASSERT_NE(bar, nullptr);
    QList<int> ids;
    for (const QAction* action : bar->actions()) ids << (action->isSeparator() ? 0 : action->data().toInt());
    const QList<int> expected{32838, 32856, 0, 32789, 32783, 0, 33005, 33004, 0, 57643, 57644, 0, 32935, 32936};
    EXPECT_EQ(ids, expected);
    clickObjectRow("Tables", "ORDERS");
    // Both act on the property browser's grid of children.
    EXPECT_FALSE(frame().commands().isEnabled(command::createNewObject));
    EXPECT_FALSE(frame().commands().isEnabled(command::deleteSelectedObjects));
}

TEST_F(SelectionEditTest, SiblingsAreSelectedInTheOrderOfTheirNames) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    EXPECT_FALSE(commands.isEnabled(command::selectNextSibling)) << "nothing selected";
    clickObjectRow("Tables", "ORDERS");
    ASSERT_EQ(selectedName(), "ORDERS");
    ASSERT_TRUE(commands.run(command::selectNextSibling));
    EXPECT_EQ(selectedName(), "PRODUCT");
    EXPECT_FALSE(commands.isEnabled(command::selectNextSibling)) << "the last table";
    ASSERT_TRUE(commands.run(command::selectPreviousSibling));
    ASSERT_TRUE(commands.run(command::selectPreviousSibling));
    EXPECT_EQ(selectedName(), "CUSTOMER");
    EXPECT_FALSE(commands.isEnabled(command::selectPreviousSibling)) << "the first table";
    // The steps went into the selection history.
    ASSERT_TRUE(commands.run(command::previousSelection));
    EXPECT_EQ(selectedName(), "ORDERS");
}

// Whether a sibling stands on either side follows a rename that moves the
// table among the names, its undo, and another table selected.
TEST_F(SelectionEditTest, TheSiblingCommandsFollowARenameAndItsUndo) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    clickObjectRow("Tables", "PRODUCT");
    ASSERT_EQ(selectedName(), "PRODUCT");
    EXPECT_FALSE(commands.isEnabled(command::selectNextSibling)) << "the last table";
    EXPECT_TRUE(commands.isEnabled(command::selectPreviousSibling));
    {
        opf::transaction_object change(currentModel(), "Change Table Name");
        ASSERT_TRUE(tableNamed("PRODUCT")->set_property(1, opf::string_property("ARTICLE")));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    EXPECT_TRUE(commands.isEnabled(command::selectNextSibling)) << "now the first table";
    EXPECT_FALSE(commands.isEnabled(command::selectPreviousSibling));
    ASSERT_TRUE(commands.run(command::editUndo));
    QApplication::processEvents();
    ASSERT_NE(tableNamed("PRODUCT"), nullptr);
    EXPECT_FALSE(commands.isEnabled(command::selectNextSibling)) << "the last table again";
    EXPECT_TRUE(commands.isEnabled(command::selectPreviousSibling));
    clickObjectRow("Tables", "CUSTOMER");
    ASSERT_EQ(selectedName(), "CUSTOMER");
    EXPECT_TRUE(commands.isEnabled(command::selectNextSibling));
    EXPECT_FALSE(commands.isEnabled(command::selectPreviousSibling)) << "the first table";
}

TEST_F(SelectionEditTest, MovingATableIsOneNamedChangeAndARefusedStepChangesNothing) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    EXPECT_FALSE(commands.isEnabled(command::moveObjectUp)) << "nothing selected";
    const std::int32_t before = positionOf("ORDERS");
    ASSERT_GT(before, 0);
    clickObjectRow("Tables", "ORDERS");
    ASSERT_TRUE(commands.run(command::moveObjectUp));
    EXPECT_EQ(positionOf("ORDERS"), before - 1);
    EXPECT_EQ(lastUndoName(), "Move Table Up");
    ASSERT_TRUE(commands.run(command::moveObjectDown));
    EXPECT_EQ(positionOf("ORDERS"), before);
    EXPECT_EQ(lastUndoName(), "Move Table Down");

    // ORDERS is the last table now: a step down is refused and leaves no change behind.
    opf::transaction_names names;
    currentModel()->undo_names(names, 10);
    const std::size_t changes = names.size();
    ASSERT_TRUE(commands.run(command::moveObjectDown));
    EXPECT_EQ(positionOf("ORDERS"), before);
    names.clear();
    currentModel()->undo_names(names, 10);
    EXPECT_EQ(names.size(), changes);
}

TEST_F(SelectionEditTest, ShiftCtrlLTurnsTheReverseEngineeringLogOnAndOff) {
    start();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    const bool before = reverseEngineeringLogging();
    QTest::keyClick(&frame(), Qt::Key_L, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(reverseEngineeringLogging(), before);
    // The message box took the focus; the window gets it back.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_L, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(reverseEngineeringLogging(), before);
    const QString first = before ? "off" : "on";
    const QString second = before ? "on" : "off";
    EXPECT_EQ(messages(), (QStringList{"RE logging is now turned " + first, "RE logging is now turned " + second}));
}

}  // namespace
}  // namespace qm::shell::testing
