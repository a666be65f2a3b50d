#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSplashScreen>
#include <QTest>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "application/splash_screen.h"
#include "frame/main_frame.h"
#include "opf/model.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class StartupTest : public WindowTest {};

TEST_F(StartupTest, WithAModelPathTheModelIsCurrentAndShownInTheExplorer) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer - orders-postgresql");
    const QStringList tables = categoryRows("Tables");
    EXPECT_EQ(tables, QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_FALSE(currentModel()->can_undo()) << "opening is no change of the model";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();

    clickObjectRow("Tables", "ORDERS");
    objectsTree()->expand(objectsTree()->currentIndex());
    screenshot("main-window-orders-postgresql");
}

TEST_F(StartupTest, WithATemplateANewUnsavedModelIsMadeFromIt) {
    start({"/template=" + examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    EXPECT_TRUE(nubixSingleton::instance().currentPath().isEmpty()) << "a new model has no file yet";
    EXPECT_EQ(frame().windowTitle(), "Quillmarsh 4.1 Viewer");
    EXPECT_EQ(categoryRows("Tables"), QStringList({"CUSTOMER", "ORDERS", "PRODUCT"}));
    EXPECT_FALSE(currentModel()->can_undo()) << "making the model cannot be undone";
    EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
}

TEST_F(StartupTest, TheTemplateOptionIsCaseSensitive) {
    const QString argument = "/TEMPLATE=" + examplePath("orders-postgresql.nbx");
    start({argument});
    // Taken as a model file, which does not exist: told, and a new empty model instead.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Unable to open file " + argument);
    ASSERT_NE(currentModel(), nullptr);
    EXPECT_TRUE(categoryRows("Tables").isEmpty());
}

TEST_F(StartupTest, WithoutArgumentsANewEmptyModel) {
    start();
    ASSERT_NE(currentModel(), nullptr);
    EXPECT_TRUE(categoryRows("Tables").isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    screenshot("main-window-new-model");
}

TEST_F(StartupTest, ExitDeletesTheModelAndTheWindow) {
    start({examplePath("orders-postgresql.nbx")});
    app_->exitInstance();
    EXPECT_EQ(currentModel(), nullptr);
    EXPECT_EQ(mainFrame(), nullptr);
}

// The splash screen of the window coming up, or null.
QSplashScreen* shownSplash() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<QSplashScreen*>(window); splash != nullptr && splash->isVisible()) return splash;
    return nullptr;
}

TEST_F(StartupTest, TheSplashScreenShowsTheProgramAndGoesByItself) {
    QElapsedTimer clock;
    clock.start();
    startKeepingSplash({examplePath("orders-postgresql.nbx")});
    QPointer<QSplashScreen> splash = shownSplash();
    ASSERT_NE(splash, nullptr) << "shown while the window comes up";
    EXPECT_EQ(splash->windowTitle(), "Quillmarsh 4.1 Viewer");
    EXPECT_FALSE(splash->pixmap().isNull());
    const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(splash->grab().save(folder + "/splash-screen.png"));
    // Start-up did not wait for it: the model is open beneath it.
    EXPECT_NE(currentModel(), nullptr);
    EXPECT_TRUE(frame().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash == nullptr || !splash->isVisible(); }, 20000));
    EXPECT_GE(clock.elapsed(), kSplashTimeoutMs) << "it stays its moment";
}

TEST_F(StartupTest, TheSplashScreenGoesWithTheWindow) {
    startKeepingSplash();
    QPointer<QSplashScreen> splash = shownSplash();
    ASSERT_NE(splash, nullptr);
    app_->exitInstance();
    EXPECT_TRUE(splash == nullptr || !splash->isVisible()) << "nothing of the program stays on the screen";
}

}  // namespace
}  // namespace qm::shell::testing
