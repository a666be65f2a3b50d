#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <vector>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "history/undo_redo_lists.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class UndoRedoTest : public WindowTest {
protected:
    void deleteTable(const QString& name) {
        clickObjectRow("Tables", name);
        ASSERT_TRUE(frame().commands().isEnabled(command::deleteItem));
        QAction* action = frame().commands().action(command::deleteItem);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }
    QMenu* menuNamed(const char* name) const { return frame().findChild<QMenu*>(name); }
    // Transactions "Step 1" to "Step n" of the current model, each making a table.
    void makeSteps(int n) {
        opf::model* m = currentModel();
        for (int i = 1; i <= n; ++i) {
            m->begin_transaction("Step " + std::to_string(i));
            ASSERT_NE(opf::framework::instance().create_object(nbx::meta_type::table, m->as_object()), nullptr);
            ASSERT_NE(m->end_transaction(), nullptr);
        }
    }
};

TEST_F(UndoRedoTest, TheDropDownsUndoAndRedoToTheChosenEntry) {
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_FALSE(frame().commands().isEnabled(command::editUndo));
    deleteTable("PRODUCT");
    deleteTable("ORDERS");
    deleteTable("CUSTOMER");
    EXPECT_TRUE(categoryRows("Tables").isEmpty()) << messages().join("\n").toStdString();
    ASSERT_EQ(frame().undoRedoQuery(true).size(), 3);
    EXPECT_TRUE(frame().undoRedoQuery(true)[0].startsWith("Delete")) << frame().undoRedoQuery(true)[0].toStdString();

    // The tool bar button's list: the second entry undoes the two most recent deletions.
    const QString second = frame().undoRedoQuery(true)[1];
    chooseMenuEntry(menuNamed("undoButtonMenu"), second);
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS"}));
    EXPECT_EQ(frame().undoRedoQuery(true).size(), 1);
    ASSERT_EQ(frame().undoRedoQuery(false).size(), 2);

    // The Edit menu's redo list: its first entry redoes one, the deletion of ORDERS.
    chooseMenuEntry(menuNamed("redoListMenu"), frame().undoRedoQuery(false)[0]);
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER"}));
    EXPECT_TRUE(frame().commands().isEnabled(command::editRedo));

    // Ctrl+Z and Ctrl+Y reach the same commands.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS"}));
    QTest::keyClick(&frame(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER"}));
    screenshot("main-window-after-undo-redo");
}

TEST_F(UndoRedoTest, DeletingARelationAsksOnceWhetherItsForeignKeysGo) {
    start({examplePath("orders-postgresql.nbx")});
    const QStringList columns = {"Tables", "ORDERS", "Columns"};
    ASSERT_TRUE(rowsUnder(columns).contains("CUSTOMER_CUSTOMER_ID")) << rowsUnder(columns).join(',').toStdString();
    struct Case {
        const char* button;  // null: not asked
        bool columnStays;
    };
    const Case cases[] = {{"yes", false}, {"no", true}, {nullptr, true}};
    for (const Case& c : cases) {
        shown_.clear();
        if (c.button == nullptr) {
            settings().writeInt("Dialogs", "DontAskAboutDeleteFKs", 1);  // the remembered answer, No, holds
        } else {
            answerNext(clickButtonNamed(c.button));
        }
        clickObjectPath({"Tables", "ORDERS", "Relations", "Relation_1"});
        ASSERT_TRUE(frame().commands().run(command::deleteItem));
        QApplication::processEvents();
        EXPECT_EQ(shown().size(), c.button != nullptr ? 1u : 0u);
        EXPECT_TRUE(rowsUnder({"Tables", "ORDERS", "Relations"}).isEmpty());
        EXPECT_EQ(rowsUnder(columns).contains("CUSTOMER_CUSTOMER_ID"), c.columnStays) << (c.button ? c.button : "-");
        frame().undoRedoNotify(1, true);
        QApplication::processEvents();
        ASSERT_TRUE(rowsUnder(columns).contains("CUSTOMER_CUSTOMER_ID"));
    }
}

// Edit > Undo and Redo tell the windows of the change once, after it is
// undone or redone: each refresh of the explorer and the commands' states
// costs a pass over the model, and the one told while the change was still
// being replayed showed nothing the last would not.
TEST_F(UndoRedoTest, UndoAndRedoTellTheWindowsOfTheChangeOnceWhenItIsDone) {
    start({examplePath("orders-postgresql.nbx")});
    deleteTable("PRODUCT");
    ASSERT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS"}));
    QSignalSpy edited(&nubixSingleton::instance(), &nubixSingleton::modelEdited);
    const struct {
        int command;
        QStringList tables;
    } steps[] = {{command::editUndo, {"CUSTOMER", "ORDERS", "PRODUCT"}}, {command::editRedo, {"CUSTOMER", "ORDERS"}}};
    for (const auto& step : steps) {
        edited.clear();
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(step.command));
        QApplication::processEvents();
        EXPECT_EQ(edited.count(), 1) << "told once";
        EXPECT_EQ(categoryRows("Tables"), step.tables) << "the explorer shows the change";
    }
    // A change undone by other means than the frame's (a script's) is told
    // by its replayed end all the same.
    edited.clear();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
}

// Every way of undoing tells the windows once, and Edit > Undo and Redo run
// one pass of the commands' states, after the change was told: the passes
// asked for meanwhile would each show a state the last one replaces. What
// that pass leaves is what a fresh pass finds.
TEST_F(UndoRedoTest, EachUndoTellsTheWindowsOnceAndLeavesTheCommandsAsAFreshPass) {
    start({examplePath("orders-postgresql.nbx")});
    deleteTable("PRODUCT");
    deleteTable("ORDERS");
    ASSERT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER"}));
    CommandRegistry& commands = frame().commands();
    auto trigger = [&commands](int id) {
        return [&commands, id] {
            ASSERT_TRUE(commands.isEnabled(id));
            commands.action(id)->trigger();
        };
    };
    auto choose = [this](const char* menu, bool undo, int entry) {
        return [this, menu, undo, entry] {
            const QStringList names = frame().undoRedoQuery(undo);
            ASSERT_GT(names.size(), entry);
            chooseMenuEntry(menuNamed(menu), names[entry]);
        };
    };
    const struct {
        const char* how;
        std::function<void()> act;
        bool onePass;  // a command of the registry, not a list's entry
        QStringList tables;
    } steps[] = {
        {"Edit > Undo", trigger(command::editUndo), true, {"CUSTOMER", "ORDERS"}},
        {"Edit > Redo", trigger(command::editRedo), true, {"CUSTOMER"}},
        {"the undo button's second entry", choose("undoButtonMenu", true, 1), false, {"CUSTOMER", "ORDERS", "PRODUCT"}},
        {"the Edit menu's first redo entry", choose("redoListMenu", false, 0), false, {"CUSTOMER", "ORDERS"}},
        {"Edit > Undo again", trigger(command::editUndo), true, {"CUSTOMER", "ORDERS", "PRODUCT"}},
    };
    QSignalSpy edited(&nubixSingleton::instance(), &nubixSingleton::modelEdited);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        commands.updateStates();
        edited.clear();
        const std::uint64_t passes = commands.updatePass();
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(edited.count(), 1) << "told once";
        EXPECT_EQ(categoryRows("Tables"), step.tables);
        if (step.onePass) {
            EXPECT_EQ(commands.updatePass() - passes, 1u);
        }
        auto states = [&commands] {
            std::vector<std::pair<bool, bool>> found;
            for (const auto& entry : commandTable())
                found.emplace_back(commands.action(entry.id)->isEnabled(), commands.action(entry.id)->isChecked());
            return found;
        };
        const std::vector<std::pair<bool, bool>> left = states();
        commands.updateStates();
        const std::vector<std::pair<bool, bool>> fresh = states();
        for (std::size_t at = 0; at < left.size(); ++at) EXPECT_EQ(left[at], fresh[at]) << commandTable()[at].text;
    }
}

TEST_F(UndoRedoTest, TheListsShowAtMostFiveNamesMostRecentFirst) {
    start();
    makeSteps(7);
    QMenu* list = menuNamed("undoListMenu");
    ASSERT_NE(list, nullptr);
    emit list->aboutToShow();
    QStringList names;
    for (QAction* entry : list->actions()) names << entry->text();
    EXPECT_EQ(names, QStringList({"Step 7", "Step 6", "Step 5", "Step 4", "Step 3"}));
    EXPECT_EQ(list->actions()[2]->data().toInt(), command::undoListFirst + 2);
}

// Points at an entry of an open list until its footer says the text. The
// window system delivers a move when it gets to it: on a loaded machine the
// menu may not have taken the first one yet, so the move is made again (a
// pixel aside each time, as a move to where the mouse is is dropped).
bool pointAtUntilFooterSays(QMenu* list, QAction* entry, QAction* footer, const QString& text) {
    QDeadlineTimer deadline(5000);
    for (int tries = 0; !deadline.hasExpired(); ++tries) {
        QTest::mouseMove(list, list->actionGeometry(entry).center() + QPoint(tries % 2, 0));
        if (QTest::qWaitFor([&] { return footer->text() == text; }, 200)) return true;
    }
    return false;
}

TEST_F(UndoRedoTest, TheButtonsListsEndInAFooterThatCountsUpToTheEntryPointedAt) {
    const struct {
        bool undo;
        int count;
        const char* text;
    } texts[] = {{true, 0, "Undo 0 actions"},
                 {true, 1, "Undo 1 action"},
                 {true, 3, "Undo 3 actions"},
                 {false, 1, "Redo 1 action"},
                 {false, 5, "Redo 5 actions"}};
    for (const auto& t : texts) EXPECT_EQ(undoRedoFooterText(t.undo, t.count), t.text);

    start();
    makeSteps(7);
    frame().commands().updateStates();
    QMenu* list = menuNamed("undoButtonMenu");
    ASSERT_NE(list, nullptr);
    list->popup(frame().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QAction* footer = list->findChild<QAction*>("undoListFooter");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), "Undo 0 actions") << "nothing pointed at yet";
    EXPECT_EQ(list->actions().size(), 5 + 2) << "five names, a separator, the footer";
    const QList<QAction*> entries = list->actions().mid(0, 5);
    auto pointAt = [&](QAction* entry, const char* text) {
        EXPECT_TRUE(pointAtUntilFooterSays(list, entry, footer, text)) << footer->text().toStdString();
    };
    pointAt(entries[2], "Undo 3 actions");
    pointAt(entries[0], "Undo 1 action");
    pointAt(entries[4], "Undo 5 actions");
    QTest::mouseMove(list, list->actionGeometry(footer).center());
    QTest::qWait(100);
    EXPECT_EQ(footer->text(), "Undo 5 actions") << "below the last name every name counts";
    pointAt(entries[2], "Undo 3 actions");
    const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
    const QImage drawn = list->grab().toImage();
    drawn.save(folder + "/undo-button-list-footer.png");
    // Every name the footer counts is drawn as the one pointed at is; the rest are not.
    auto background = [&](QAction* entry) {
        const QRect at = list->actionGeometry(entry);
        return drawn.pixelColor(at.right() - 3, at.center().y());
    };
    EXPECT_EQ(background(entries[0]), background(entries[2]));
    EXPECT_EQ(background(entries[1]), background(entries[2]));
    EXPECT_NE(background(entries[3]), background(entries[2]));
    EXPECT_EQ(background(entries[3]), background(entries[4]));
    // The footer takes no click; an entry does.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(footer).center());
    QTest::qWait(20);
    EXPECT_EQ(lastUndoName(), "Step 7");
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(entries[2]).center());
    QTest::qWait(20);
    EXPECT_EQ(lastUndoName(), "Step 4");

    // The redo button's list, opened afresh, starts from none again.
    QMenu* redo = menuNamed("redoButtonMenu");
    redo->popup(frame().mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(redo));
    QAction* redoFooter = redo->findChild<QAction*>("redoListFooter");
    ASSERT_NE(redoFooter, nullptr);
    EXPECT_EQ(redoFooter->text(), "Redo 0 actions");
    EXPECT_TRUE(pointAtUntilFooterSays(redo, redo->actions()[1], redoFooter, "Redo 2 actions"))
        << redoFooter->text().toStdString();
    redo->close();

    // The Edit menu's list has no footer.
    QMenu* menuList = menuNamed("undoListMenu");
    emit menuList->aboutToShow();
    EXPECT_EQ(menuList->actions().size(), 4);
    EXPECT_EQ(menuList->findChild<QAction*>("undoListFooter"), nullptr);
}

TEST_F(UndoRedoTest, WithNothingToUndoTheListSaysSoAndTheCommandsAreOff) {
    start({examplePath("orders-postgresql.nbx")});
    QMenu* list = menuNamed("redoButtonMenu");
    emit list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_FALSE(list->actions()[0]->isEnabled());
    EXPECT_FALSE(frame().commands().isEnabled(command::editUndo));
    EXPECT_FALSE(frame().commands().isEnabled(command::editRedo));
    EXPECT_FALSE(frame().commands().isEnabled(command::deleteItem)) << "nothing is selected";
    frame().undoRedoNotify(3, true);  // more steps than there are: nothing happens
    EXPECT_EQ(categoryRows("Tables").size(), 3);
}

}  // namespace
}  // namespace qm::shell::testing
