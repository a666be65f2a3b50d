#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "autosave/autosave_timer.h"
#include "autosave/recovery_handler.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"
#include "support/x11_keys.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kSaveUndoStack = 1341;
constexpr std::uint32_t kSaveNumTransactions = 1342;

class AutoSaveTest : public WindowTest {
protected:
    static QString recoveryFolder() {
        QCoreApplication::setOrganizationName("Quillmarsh");
        QCoreApplication::setApplicationName("Quillmarsh");
        return DataRecoveryHandler::recoveryFolder();
    }
    void deleteTable(const QString& name) {
        clickObjectRow("Tables", name);
        ASSERT_TRUE(frame().commands().run(command::deleteItem));
        QApplication::processEvents();
    }
    static QStringList tablesOfFile(const QString& path) {
        QStringList names;
        opf::model* m = nbx::NBXModel::readModel(QFile::encodeName(path).toStdString());
        if (m == nullptr) return {"(unreadable)"};
        std::vector<opf::object*> all;
        m->all_objects(all);
        for (const opf::object* o : all)
            if (o->type() == nbx::meta_type::table) names << QString::number(o->id());
        if (!opf::framework::instance().delete_object(m->as_object())) ADD_FAILURE() << "the model stayed";
        return names;
    }
    // A recovery file as a program leaves it when it ends unexpectedly.
    QString leaveRecoveryFile(const QString& example, const QString& source) {
        QDir().mkpath(recoveryFolder());
        const QString file = recoveryFolder() + "/Quillmarsh1.nbx";
        EXPECT_TRUE(QFile::copy(examplePath(example), file));
        QFile note(recoveryFolder() + "/Quillmarsh1.source");
        EXPECT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(source.toUtf8());
        return file;
    }
};

TEST_F(AutoSaveTest, TheIntervalIsKeptWithinItsLimits) {
    start();
    struct Case {
        int given;
        int stored;
        int intervalMs;
    };
    const Case cases[] = {
        {5, 5, 300000}, {75, 5, 300000}, {0, 0, 10}, {1, 1, 60000}, {60, 60, 3600000}, {61, 5, 300000}, {-1, 5, 300000},
    };
    for (const Case& c : cases) {
        frame().SetAutoSaveTime(c.given);
        EXPECT_EQ(settings().readInt("Settings", "AutoSaveTime"), c.stored) << c.given;
        EXPECT_TRUE(frame().autoSaveTimer().isRunning()) << c.given;
        EXPECT_EQ(frame().autoSaveTimer().intervalMs(), c.intervalMs) << c.given;
    }
    settings().writeInt("Settings", "AutoSave", 0);
    frame().SetAutoSaveTime(10);
    EXPECT_EQ(settings().readInt("Settings", "AutoSaveTime"), 10) << "the minutes are kept for later";
    EXPECT_FALSE(frame().autoSaveTimer().isRunning());
}

TEST_F(AutoSaveTest, TheTimerRunsFromTheStartWithTheStoredMinutes) {
    settings().writeInt("Settings", "AutoSaveTime", 75);
    start();
    EXPECT_TRUE(frame().autoSaveTimer().isRunning());
    EXPECT_EQ(frame().autoSaveTimer().intervalMs(), 300000);
    EXPECT_EQ(settings().readInt("Settings", "AutoSaveTime"), 5);
}

TEST_F(AutoSaveTest, AnEditIsCopiedIntoTheRecoveryFileOnceAnAutosaveIsDue) {
    const QString modelPath = examplePath("orders-postgresql.nbx");
    start({modelPath});
    AutoSaveTimer& timer = frame().autoSaveTimer();
    DataRecoveryHandler& recovery = frame().dataRecovery();
    timer.tick();
    EXPECT_FALSE(timer.autosaveDue()) << "nothing changed";
    EXPECT_FALSE(recovery.autosave());

    deleteTable("PRODUCT");
    EXPECT_TRUE(timer.changedSinceAutosave());
    timer.tick();
    EXPECT_TRUE(timer.autosaveDue());
    ASSERT_TRUE(recovery.autosave());
    const QString file = recovery.recoveryFile();
    EXPECT_EQ(QFileInfo(file).fileName(), "Quillmarsh1.nbx");
    EXPECT_EQ(tablesOfFile(file).size(), 2) << "the copy holds the edit";
    EXPECT_EQ(tablesOfFile(modelPath).size(), 3) << "the user's file is not written";
    EXPECT_FALSE(timer.changedSinceAutosave());
    EXPECT_FALSE(recovery.autosave()) << "no change since the copy";

    app_->exitInstance();
    EXPECT_FALSE(QFile::exists(file)) << "a clean end deletes the recovery file";
}

TEST_F(AutoSaveTest, WithAutoSaveOffNoCopyIsMade) {
    settings().writeInt("Settings", "AutoSave", 0);
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_FALSE(frame().autoSaveTimer().isRunning());
    deleteTable("PRODUCT");
    frame().autoSaveTimer().tick();
    EXPECT_FALSE(frame().dataRecovery().autosave());
    EXPECT_TRUE(frame().autoSaveTimer().changedSinceAutosave()) << "the mark stays while autosave is off";
    EXPECT_FALSE(QFile::exists(recoveryFolder() + "/Quillmarsh1.nbx"));
}

TEST_F(AutoSaveTest, ALeftRecoveryFileIsOfferedAndTakenAsUnsavedWork) {
    const QString own = examplePath("orders-mysql.nbx");
    leaveRecoveryFile("orders-postgresql.nbx", own);
    answerNext(clickMessageButton(QMessageBox::Yes));
    QStringList started;
    useInstanceStarter({[&started](const QString&, const QStringList& arguments) {
                            started << arguments;
                            return true;
                        },
                        [](int) {}});
    start({examplePath("orders-db2.nbx")});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("ended unexpectedly")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("orders-mysql.nbx")) << "the file it belongs to is named";
    EXPECT_EQ(nubixSingleton::instance().currentPath(), own) << "the recovered work stays in this window";
    EXPECT_TRUE(started.contains(examplePath("orders-db2.nbx"))) << "the command line's model opens beside it";
    EXPECT_EQ(categoryRows("Tables").size(), 3);
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges());
    screenshot("recovered-model");

    // Closing asks to save the recovered work; Save writes it into its own file.
    answerNext(clickMessageButton(QMessageBox::Save));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(tablesOfFile(own).size(), 3);
}

TEST_F(AutoSaveTest, DecliningTheOfferDeletesTheRecoveryFile) {
    const QString file = leaveRecoveryFile("orders-postgresql.nbx", "");
    answerNext(clickMessageButton(QMessageBox::No));
    start();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("a new model"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
}

TEST_F(AutoSaveTest, ARunningProgramsRecoveryFileIsNotOffered) {
    start({examplePath("orders-postgresql.nbx")});
    deleteTable("PRODUCT");
    frame().autoSaveTimer().tick();
    ASSERT_TRUE(frame().dataRecovery().autosave());
    // A second program's handler sees the file locked and offers nothing.
    AutoSaveTimer otherTimer;
    DataRecoveryHandler other(otherTimer);
    EXPECT_FALSE(other.offerRecoveredModel());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(QFile::exists(frame().dataRecovery().recoveryFile()));
}

// The real program is killed after an edit; the next start offers its work.
TEST_F(AutoSaveTest, TheWorkOfAKilledProgramIsOfferedAtTheNextStart) {
    // A model file whose last change can be undone (its history is saved with it).
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    m->begin_transaction("Keep History");
    ASSERT_TRUE(m->as_object()->set_property(kSaveUndoStack, opf::bool_property(true)));
    ASSERT_TRUE(m->as_object()->set_property(kSaveNumTransactions, opf::int_property(0)));
    ASSERT_NE(m->end_transaction(), nullptr);
    deleteTable("PRODUCT");
    const QString work = tempPath("work.nbx");
    ASSERT_TRUE(frame().saveModelAs(work));
    app_->exitInstance();
    app_.reset();

    // The program on that file, its autosave ticking as often as it can.
    QDir().mkpath(tempPath("config/Quillmarsh"));
    QFile ini(tempPath("config/Quillmarsh/Quillmarsh.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\nAutoSaveTime=0\n");
    ini.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", tempPath("config"));
    environment.insert("XDG_DATA_HOME", tempPath("data"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + "/QuillmarshViewer", {work});
    ASSERT_TRUE(program.waitForStarted(10000));
    const unsigned long window = waitForWindowOfProcess(program.processId(), "work", 90000);
    ASSERT_NE(window, 0u) << "the program's window did not show";

    // Undo (Ctrl+Z) brings PRODUCT back: the edit the recovery file must hold.
    const QString file = recoveryFolder() + "/Quillmarsh1.nbx";
    QElapsedTimer clock;
    clock.start();
    // A key sent before the program took the focus is lost: it is sent again
    // when no copy came within a beat (a second undo is an edit too).
    for (int sent = 0; sent < 3 && !QFile::exists(file); ++sent) {
        ASSERT_TRUE(sendControlKey(window, "z"));
        const qint64 until = clock.elapsed() + DataRecoveryHandler::kIntervalMs + 10000;
        while (!QFile::exists(file) && clock.elapsed() < until) QTest::qWait(250);
    }
    ASSERT_TRUE(QFile::exists(file)) << "no recovery file within " << clock.elapsed() << " ms";
    QTest::qWait(500);  // the source note follows the copy
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(tablesOfFile(file).size(), 3);

    // The next start offers it.
    answerNext(clickMessageButton(QMessageBox::Yes));
    start();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("work.nbx")) << messages()[0].toStdString();
    EXPECT_EQ(categoryRows("Tables").size(), 3) << "the undone deletion is there";
    EXPECT_EQ(nubixSingleton::instance().currentPath(), QFileInfo(work).absoluteFilePath());
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges());
    EXPECT_EQ(tablesOfFile(work).size(), 2) << "the user's own file was never written by autosave";
}

}  // namespace
}  // namespace qm::shell::testing
