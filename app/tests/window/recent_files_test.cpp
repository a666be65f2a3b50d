#include <QFile>
#include <QMenu>

#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class RecentFilesWindowTest : public WindowTest {};

TEST_F(RecentFilesWindowTest, AnOpenedFileIsListedAndReopenedFromTheMenu) {
    const QString first = examplePath("orders-postgresql.nbx");
    const QString second = tempPath("second.nbx");
    ASSERT_TRUE(QFile::copy(first, second));
    start({first});
    ASSERT_NE(frame().openModel(second), nullptr);
    EXPECT_EQ(RecentFiles::entries(), QStringList({second, first}));

    // With no model current the file opens in this window (over a model
    // read from a file it would open in a process of its own).
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    ASSERT_EQ(currentModel(), nullptr);
    chooseMenuEntry(frame().findChild<QMenu*>("recentFilesMenu"), "&2 " + first);
    EXPECT_EQ(nubixSingleton::instance().currentPath(), first);
    EXPECT_EQ(RecentFiles::entries(), QStringList({first, second}));
}

TEST_F(RecentFilesWindowTest, AVanishedFileIsToldAndLeavesTheList) {
    const QString gone = tempPath("gone.nbx");
    ASSERT_TRUE(QFile::copy(examplePath("orders-postgresql.nbx"), gone));
    start({gone});
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(frame().openRecentFile(0), CMainFrame::ModelFileOpening::notOpened);
    EXPECT_EQ(messages(), QStringList({"Unable to open file '" + gone + "'"}));
    EXPECT_TRUE(RecentFiles::entries().isEmpty());
    EXPECT_NE(currentModel(), nullptr) << "the open model stays";
}

TEST_F(RecentFilesWindowTest, ClearingAsksFirstAndAnEmptyListAsksNothing) {
    start({examplePath("orders-postgresql.nbx")});
    answerNext(clickMessageButton(QMessageBox::No));
    ASSERT_TRUE(frame().commands().run(command::clearRecentFiles));
    EXPECT_EQ(RecentFiles::entries().size(), 1);
    answerNext(clickMessageButton(QMessageBox::Yes));
    ASSERT_TRUE(frame().commands().run(command::clearRecentFiles));
    EXPECT_TRUE(RecentFiles::entries().isEmpty());
    EXPECT_EQ(messages().size(), 2);
    EXPECT_FALSE(frame().commands().run(command::clearRecentFiles)) << "disabled with nothing to clear";
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(RecentFilesWindowTest, AutoLoadOpensTheMostRecentModelAtStartUp) {
    const QString path = examplePath("orders-postgresql.nbx");
    RecentFiles::add(path);
    settings().writeInt("Settings", "Auto Load", -1);
    start();
    EXPECT_NE(nubixSingleton::instance().currentPath(), path) << "-1 is off";
    // The command turns a value of 0 or less on.
    EXPECT_FALSE(frame().commands().action(command::autoLoadLastModel)->isChecked());
    ASSERT_TRUE(frame().commands().run(command::autoLoadLastModel));
    EXPECT_EQ(settings().readInt("Settings", "Auto Load"), 1);
    EXPECT_TRUE(frame().commands().action(command::autoLoadLastModel)->isChecked());
    app_->exitInstance();

    start();
    EXPECT_EQ(nubixSingleton::instance().currentPath(), path);
    app_->exitInstance();

    start({"/template=" + path});
    EXPECT_TRUE(nubixSingleton::instance().currentPath().isEmpty()) << "a template path turns the auto load off";
}

}  // namespace
}  // namespace qm::shell::testing
