#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "autosave/autosave_timer.h"
#include "autosave/recovery_handler.h"
#include "dialogs/options_dialog.h"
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
    QString ownRecoveryFile() const { return recoveryFolder() + "/Quillmarsh1.nbx"; }
    // The tables of the recovery file once it holds `count` of them, waiting
    // at most `patienceMs`; what it held last otherwise.
    QStringList recoveryTablesWithin(int count, int patienceMs) {
        QElapsedTimer clock;
        clock.start();
        QStringList tables;
        do {
            QTest::qWait(50);
            if (QFile::exists(ownRecoveryFile())) tables = tablesOfFile(ownRecoveryFile());
        } while (tables.size() != count && clock.elapsed() < patienceMs);
        return tables;
    }
    // Opens the Options sheet through its command and, on its Workspace page,
    // sets the Auto Backup check and (when given) the interval, then OK.
    void setAutoBackupInOptions(bool on, const QString& minutes, const QString& shot = {}) {
        answerNext([on, minutes, shot](QDialog& dialog) {
            auto* tabs = dialog.findChild<QTabWidget*>();
            if (tabs != nullptr) tabs->setCurrentIndex(OptionsDialog::WorkspacePage);
            auto* backup = dialog.findChild<QCheckBox*>("autoBackup");
            auto* interval = dialog.findChild<QLineEdit*>("backupInterval");
            auto* ok = dialog.findChild<QPushButton*>("ok");
            if (backup == nullptr || interval == nullptr || ok == nullptr) {
                ADD_FAILURE() << "the Workspace page lacks its autosave controls";
                return static_cast<int>(QDialog::Rejected);
            }
            // On its box (a click right of its caption is no click of the check).
            if (backup->isChecked() != on)
                QTest::mouseClick(backup, Qt::LeftButton, {}, QPoint(6, backup->height() / 2));
            if (backup->isChecked() != on) ADD_FAILURE() << "the click did not change Auto Backup";
            if (!minutes.isEmpty()) {
                interval->selectAll();
                QTest::keyClicks(interval, minutes);
            }
            if (!shot.isEmpty()) {
                QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
                EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + '/' + shot + ".png"));
            }
            QTest::mouseClick(ok, Qt::LeftButton);
            return dialog.result();
        });
        ASSERT_TRUE(frame().commands().run(command::options));
        ASSERT_TRUE(answers_.empty()) << "the Options sheet was not shown";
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
    const QString file = recovery.recoveryFile();
    ASSERT_FALSE(file.isEmpty()) << "the tick that found the change had it copied";
    EXPECT_EQ(QFileInfo(file).fileName(), "Quillmarsh1.nbx");
    EXPECT_EQ(tablesOfFile(file).size(), 2) << "the copy holds the edit";
    EXPECT_EQ(tablesOfFile(modelPath).size(), 3) << "the user's file is not written";
    EXPECT_FALSE(timer.changedSinceAutosave());
    EXPECT_FALSE(recovery.autosave()) << "no change since the copy";

    app_->exitInstance();
    EXPECT_FALSE(QFile::exists(file)) << "a clean end deletes the recovery file";
}

// Every order of edits, timer ticks and recovery beats: a change not yet
// copied is copied at the tick that finds it, or at the first beat once an
// autosave is due, and never lost to a beat that came before the tick.
TEST_F(AutoSaveTest, AChangeIsCopiedWhateverTheOrderOfTicksAndBeats) {
    struct Case {
        const char* steps;  // e: delete PRODUCT, u: undo, t: timer tick, b: recovery beat
        int tablesInCopy;   // -1: no copy
    };
    const Case cases[] = {
        {"eb", -1},  {"ebt", 2},   {"ebbt", 2},  {"et", 2},   {"etb", 2},
        {"etub", 3}, {"etbub", 3}, {"ebtub", 3}, {"etut", 3}, {"tebt", 2},
    };
    for (const Case& c : cases) {
        start({examplePath("orders-postgresql.nbx")});
        AutoSaveTimer& timer = frame().autoSaveTimer();
        DataRecoveryHandler& recovery = frame().dataRecovery();
        for (const char* step = c.steps; *step != 0; ++step) {
            if (*step == 'e') deleteTable("PRODUCT");
            if (*step == 'u') {
                ASSERT_TRUE(frame().commands().run(command::editUndo)) << c.steps;
            }
            if (*step == 't') timer.tick();
            if (*step == 'b' && !recovery.autosave()) {
                // Nothing to copy at this beat; the case's end says whether that was right.
            }
        }
        if (c.tablesInCopy < 0) {
            EXPECT_FALSE(QFile::exists(ownRecoveryFile())) << c.steps;
            EXPECT_TRUE(timer.changedSinceAutosave()) << c.steps << ": the change waits for its tick";
        } else {
            ASSERT_TRUE(QFile::exists(ownRecoveryFile())) << c.steps;
            EXPECT_EQ(tablesOfFile(ownRecoveryFile()).size(), c.tablesInCopy) << c.steps;
            EXPECT_FALSE(timer.changedSinceAutosave()) << c.steps;
        }
        app_->exitInstance();
        app_.reset();
        EXPECT_FALSE(QFile::exists(ownRecoveryFile())) << c.steps;
    }
}

// With the interval shortened to its least (0 minutes), one edit is in the
// recovery file well before the recovery handler's own 30-second beat.
TEST_F(AutoSaveTest, OneEditIsInTheRecoveryFileWithinTheInterval) {
    settings().writeInt("Settings", "AutoSaveTime", 0);
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_EQ(frame().autoSaveTimer().intervalMs(), 10);
    deleteTable("PRODUCT");
    EXPECT_EQ(recoveryTablesWithin(2, 3000).size(), 2) << "the edit is not in the recovery file";
    EXPECT_EQ(tablesOfFile(examplePath("orders-postgresql.nbx")).size(), 3) << "the user's file is not written";
}

// Options switches the autosave off and on and changes its interval at once,
// in the running window: no restart of the program, no wait for a later tick.
TEST_F(AutoSaveTest, OptionsChangeTheAutosaveAtOnce) {
    start({examplePath("orders-postgresql.nbx")});
    AutoSaveTimer& timer = frame().autoSaveTimer();
    ASSERT_EQ(timer.intervalMs(), 300000);

    setAutoBackupInOptions(true, "0", "options-workspace-autosave");
    EXPECT_EQ(settings().readInt("Settings", "AutoSaveTime"), 0);
    EXPECT_EQ(timer.intervalMs(), 10) << "the new interval restarted the timer";
    deleteTable("PRODUCT");
    EXPECT_EQ(recoveryTablesWithin(2, 3000).size(), 2);
    screenshot("autosave-after-options");

    setAutoBackupInOptions(false, {});
    EXPECT_EQ(settings().readInt("Settings", "AutoSave"), 0);
    EXPECT_FALSE(timer.isRunning()) << "switched off, the timer stopped";
    ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_EQ(recoveryTablesWithin(3, 1000).size(), 2) << "no copy while autosave is off";
    EXPECT_TRUE(timer.changedSinceAutosave());

    setAutoBackupInOptions(true, {});
    EXPECT_TRUE(timer.isRunning()) << "switched on, the timer started";
    EXPECT_EQ(timer.intervalMs(), 10);
    EXPECT_EQ(recoveryTablesWithin(3, 3000).size(), 3) << "the change made while off is copied once on";

    setAutoBackupInOptions(true, "75");
    EXPECT_EQ(settings().readInt("Settings", "AutoSaveTime"), 5);
    EXPECT_EQ(timer.intervalMs(), 300000) << "an interval beyond an hour counts as 5 minutes";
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
    ASSERT_TRUE(QFile::exists(frame().dataRecovery().recoveryFile()));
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
    ini.write("[Settings]\nAutoSaveTime=0\n[SampleTip]\nShowAtStartup=0\n");
    ini.close();
    QProcess program;
    ASSERT_TRUE(startProgramProcess(program, {work}));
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
