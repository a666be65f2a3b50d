#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/pane_menu.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class PaneMenuTest : public WindowTest {
protected:
    // Right-clicks the pane's caption as the user does: answers the menu shown.
    QMenu* rightClickCaption(QDockWidget* pane, QPoint position = {}) {
        if (position.isNull()) position = QPoint(pane->width() / 3, 6);
        QContextMenuEvent request(QContextMenuEvent::Mouse, position, pane->mapToGlobal(position));
        QApplication::sendEvent(pane, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    }
    // The entries of the caption's menu with their check marks ("+" checked, "-" not, "x" disabled).
    QStringList menuState(QDockWidget* pane) {
        QMenu* menu = rightClickCaption(pane);
        if (menu == nullptr) return {"<no menu>"};
        QStringList entries;
        for (const QAction* entry : menu->actions())
            entries << (entry->isChecked() ? "+" : !entry->isEnabled() ? "x" : "-") + entry->text();
        menu->close();
        return entries;
    }
    void choose(QDockWidget* pane, const QString& text) {
        QMenu* menu = rightClickCaption(pane);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->objectName(), "PopupPanes");
        QAction* chosen = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text() == text) chosen = entry;
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QTest::qWait(20);
    }
    // Docks the pane as its float button and a double click on its caption do.
    static void dockAsTheUserDoes(QDockWidget* pane) {
        pane->setFloating(false);
        QTest::qWait(50);
    }
};

TEST_F(PaneMenuTest, FloatingForbidsDockingUntilDockableAllowsItAgain) {
    start({examplePath("orders-postgresql.nbx")});
    QDockWidget* pane = frame().modelExplorerPane();
    ASSERT_FALSE(pane->isFloating());
    EXPECT_EQ(menuState(pane), (QStringList{"-&Floating", "+Doc&kable", "-&Hide"}));

    choose(pane, "&Floating");
    EXPECT_TRUE(pane->isFloating());
    EXPECT_FALSE(PaneMenu::mayDock(*pane));
    EXPECT_EQ(menuState(pane), (QStringList{"+&Floating", "-Doc&kable", "-&Hide"}));
    screenshot("pane-floating");
    // Floating again changes nothing; the pane cannot be docked.
    choose(pane, "&Floating");
    EXPECT_TRUE(pane->isFloating());
    dockAsTheUserDoes(pane);
    EXPECT_TRUE(pane->isFloating()) << "a pane that may not dock stays afloat";

    choose(pane, "Doc&kable");
    EXPECT_TRUE(PaneMenu::mayDock(*pane));
    EXPECT_TRUE(pane->isFloating()) << "allowed to dock, not docked";
    choose(pane, "Doc&kable");
    EXPECT_TRUE(PaneMenu::mayDock(*pane)) << "Dockable on a pane that may dock changes nothing";
    dockAsTheUserDoes(pane);
    EXPECT_FALSE(pane->isFloating());
    EXPECT_EQ(frame().dockWidgetArea(pane), Qt::LeftDockWidgetArea);
    EXPECT_EQ(menuState(pane), (QStringList{"-&Floating", "+Doc&kable", "-&Hide"}));
}

TEST_F(PaneMenuTest, HideClosesThePaneAndItsWindowEntryIsUnchecked) {
    start();
    ASSERT_TRUE(frame().commands().run(command::toggleTemplateExplorer));
    for (QDockWidget* pane : {frame().templateExplorerPane(), frame().modelExplorerPane()}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        ASSERT_FALSE(pane->isHidden());
        choose(pane, "&Hide");
        EXPECT_TRUE(pane->isHidden());
    }
    frame().commands().updateStates();
    EXPECT_FALSE(frame().commands().action(command::toggleModelExplorer)->isChecked());
    EXPECT_FALSE(frame().commands().action(command::toggleTemplateExplorer)->isChecked());
}

TEST_F(PaneMenuTest, AContextMenuInsideThePaneIsNotThePanesMenu) {
    start();
    QDockWidget* pane = frame().modelExplorerPane();
    const QPoint inside = pane->widget()->geometry().center();
    QMenu* menu = rightClickCaption(pane, inside);
    EXPECT_TRUE(menu == nullptr || menu->objectName() != "PopupPanes");
    if (menu != nullptr) menu->close();
}

}  // namespace
}  // namespace qm::shell::testing
