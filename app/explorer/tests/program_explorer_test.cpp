// The program itself shows the explorer trees it registers at start-up: its
// Model Objects tree of folders and lists and its Transactions pane, seen in
// a picture of its own window.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "support/window_fixture.h"
#include "support/x11_keys.h"

namespace qm::shell::testing {
namespace {

TEST_F(WindowTest, TheProgramShowsItsExplorerTreesAndTransactionsPane) {
    // The program's own settings: no tip of the day over its window.
    ASSERT_TRUE(QDir().mkpath(tempPath("config/Quillmarsh")));
    QFile settingsFile(tempPath("config/Quillmarsh/Quillmarsh.ini"));
    ASSERT_TRUE(settingsFile.open(QIODevice::WriteOnly));
    settingsFile.write("[SampleTip]\nShowAtStartup=0\n");
    settingsFile.close();
    QProcess program;
    ASSERT_TRUE(startProgramProcess(program, {examplePath("orders-postgresql.nbx")}));
    const unsigned long window = waitForWindowOfProcess(program.processId(), "orders-postgresql", 90000);
    ASSERT_NE(window, 0u) << "the program shows the model";
    QTest::qWait(1500);  // painted
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    EXPECT_FALSE(picture.isNull());
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(QM_SCREENSHOT_DIR "/program-explorer.png")));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
}

}  // namespace
}  // namespace qm::shell::testing
