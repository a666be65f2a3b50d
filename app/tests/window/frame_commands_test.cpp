#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "layout/frame_layout.h"
#include "layout/layout_xml.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class FrameCommandsTest : public WindowTest {
protected:
    // The tool bars and panes shown, by name.
    QStringList shownBars() const {
        QStringList names;
        for (const QToolBar* bar : frame().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (!bar->isHidden()) names << bar->objectName();
        for (const QDockWidget* pane : frame().findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (!pane->isHidden()) names << pane->objectName();
        names.sort();
        return names;
    }
    void runFullScreen() {
        // Ctrl+F, as the user switches.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(&frame(), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        frame().commands().updateStates();
    }
};

TEST_F(FrameCommandsTest, TheMasterScriptsGoIntoTheUsersScriptsFolder) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_TRUE(frame().commands().isEnabled(command::writeMasterScripts));
    ASSERT_TRUE(frame().commands().run(command::writeMasterScripts));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    const QString scripts = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Scripts";
    EXPECT_TRUE(QFile::exists(scripts + "/GlobalNamespace.vbs"));
    QStringList written;
    for (QDirIterator it(scripts + "/Database", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    EXPECT_FALSE(written.isEmpty()) << "the database's own scripts";
    for (const QString& file : written) EXPECT_TRUE(file.endsWith(".vbs")) << file.toStdString();

    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_FALSE(frame().commands().isEnabled(command::writeMasterScripts)) << "no model, no database";
}

TEST_F(FrameCommandsTest, FullScreenShowsOnlyTheMenuAndEachModeKeepsItsBarsAndPanes) {
    start({examplePath("orders-postgresql.nbx")});
    frame().setGeometry(40, 50, 900, 640);
    QApplication::processEvents();
    const QRect normalRect = frame().geometry();
    const QStringList normalBars = shownBars();
    ASSERT_FALSE(normalBars.isEmpty());
    QAction* command = frame().commands().action(command::fullScreen);
    ASSERT_FALSE(command->isChecked());

    // The first switch: only the menu bar stays.
    runFullScreen();
    EXPECT_TRUE(frame().isFullScreen());
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(shownBars().isEmpty()) << shownBars().join(' ').toStdString();
    EXPECT_FALSE(frame().menuBar()->isHidden());
    EXPECT_TRUE(frame().statusBar()->isHidden());
    // What the user shows in full screen is full screen's own.
    frame().modelExplorerPane()->show();
    const QStringList fullScreenBars = shownBars();

    runFullScreen();
    EXPECT_FALSE(frame().isFullScreen());
    EXPECT_FALSE(command->isChecked());
    EXPECT_EQ(shownBars(), normalBars);
    EXPECT_FALSE(frame().statusBar()->isHidden());
    EXPECT_EQ(frame().geometry(), normalRect);

    runFullScreen();
    EXPECT_EQ(shownBars(), fullScreenBars);
    screenshot("full-screen");

    // Closed in full screen, the layout file keeps the normal window and its bars.
    ASSERT_TRUE(frame().close());
    LayoutSection root;
    ASSERT_TRUE(readLayoutFile(frameLayoutPathOf(frameLayoutProgramPath(), false), root));
    const LayoutSection* options = root.section("NormalLayout")->section("QMOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->rectangle("Size"), normalRect);
    EXPECT_EQ(shownBars(), normalBars);
}

}  // namespace
}  // namespace qm::shell::testing
