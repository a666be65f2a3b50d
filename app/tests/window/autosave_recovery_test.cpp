#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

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
    // A recovery file as a program leaves it when it ends unexpectedly,
    // written `secondsAfterSource` after the model's file was (a minute after
    // it, or after now for a new model, unless told).
    QString leaveRecoveryFile(const QString& example, const QString& source, int secondsAfterSource = 60) {
        QDir().mkpath(recoveryFolder());
        const QString file = recoveryFolder() + "/Quillmarsh1.nbx";
        EXPECT_TRUE(QFile::copy(examplePath(example), file));
        QFile note(recoveryFolder() + "/Quillmarsh1.source");
        EXPECT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(source.toUtf8());
        note.close();
        const QFileInfo own(source);
        const QDateTime from = !source.isEmpty() && own.exists() ? own.lastModified() : QDateTime::currentDateTime();
        QFile copy(file);
        EXPECT_TRUE(copy.open(QIODevice::ReadWrite));
        EXPECT_TRUE(copy.setFileTime(from.addSecs(secondsAfterSource), QFileDevice::FileModificationTime));
        return file;
    }
    static QString shownTime(const QString& path) {
        return QFileInfo(path).lastModified().toString("yyyy-MM-dd hh:mm:ss");
    }
    // The recovery files in the folder (models and their notes).
    static QStringList recoveryFiles() {
        return QDir(recoveryFolder()).entryList({"*.nbx", "*.source"}, QDir::Files, QDir::Name);
    }
    // Writes the settings of a program started in a process of its own: its
    // autosave ticking as often as it can.
    void writeProgramSettings() {
        QDir().mkpath(tempPath("config/Quillmarsh"));
        QFile ini(tempPath("config/Quillmarsh/Quillmarsh.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\nAutoSaveTime=0\n[SampleTip]\nShowAtStartup=0\n");
    }
    // Sends the program's window Ctrl with the key until `done` holds (a key
    // sent before the program took the focus is lost), at most three times,
    // waiting `patienceMs` after each; whether it came to hold.
    static bool sendUntil(unsigned long window, const char* key, const std::function<bool()>& done,
                          int patienceMs = 30000) {
        for (int sent = 0; sent < 3 && !done(); ++sent) {
            if (!sendControlKey(window, key)) return false;
            QElapsedTimer clock;
            clock.start();
            while (!done() && clock.elapsed() < patienceMs) QTest::qWait(100);
        }
        return done();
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
    const QString copyTime = shownTime(recoveryFolder() + "/Quillmarsh1.nbx");
    start({examplePath("orders-db2.nbx")});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("ended unexpectedly")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("orders-mysql.nbx")) << "the file it belongs to is named";
    EXPECT_TRUE(messages()[0].contains("saved at " + copyTime)) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("last saved at " + shownTime(own))) << messages()[0].toStdString();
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

// A copy is offered only when it is newer than the model's file: a save
// after it (by the program before it died, or by another one) means the
// file holds the newer work, and the copy goes unasked.
TEST_F(AutoSaveTest, ARecoveryFileIsOfferedOnlyWhenNewerThanItsModelsFile) {
    struct Case {
        const char* what;
        bool newModel;         // the copy is of a model never saved to a file
        bool fileGone;         // the model's file was removed since
        int secondsAfterFile;  // when the copy was written
        bool offered;
        const char* fileState;  // what the question says of the file
    };
    const Case cases[] = {
        {"a copy older than its file", false, false, -90, false, ""},
        {"a copy as old as its file", false, false, 0, false, ""},
        {"a copy a second newer than its file", false, false, 1, true, "its file was last saved at "},
        {"a copy an hour newer than its file", false, false, 3600, true, "its file was last saved at "},
        {"a copy of a file no longer there", false, true, 60, true, " is no longer there"},
        {"a copy of a model never saved", true, false, 0, true, "the model was never saved to a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString own = c.newModel ? QString() : tempPath("own.nbx");
        if (!c.newModel) {
            QFile::remove(own);
            ASSERT_TRUE(QFile::copy(examplePath("orders-mysql.nbx"), own));
        }
        const QString file = leaveRecoveryFile("orders-postgresql.nbx", own, c.secondsAfterFile);
        const QString ownTime = c.newModel ? QString() : shownTime(own);
        const QString copyTime = shownTime(file);
        if (c.fileGone) {
            ASSERT_TRUE(QFile::remove(own));
        }
        shown_.clear();
        if (c.offered) answerNext(clickMessageButton(QMessageBox::No));
        start();
        if (!c.offered) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
            EXPECT_FALSE(QFile::exists(file)) << "a copy older than the file goes unasked";
        } else {
            ASSERT_EQ(messages().size(), 1);
            const QString question = messages()[0];
            EXPECT_TRUE(question.contains("saved at " + copyTime + ", was found")) << question.toStdString();
            EXPECT_TRUE(question.contains(c.fileState)) << question.toStdString();
            if (!c.newModel && !c.fileGone) {
                EXPECT_TRUE(question.contains(ownTime)) << question.toStdString();
            }
            EXPECT_FALSE(QFile::exists(file)) << "No deletes the copy";
        }
        EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();
        EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
        app_->exitInstance();
        app_.reset();
    }
}

// The recovered model stands in for its file: the file named on the command
// line is not opened a second time in a window of its own.
TEST_F(AutoSaveTest, ARecoveredModelOpensInPlaceOfItsFileInOneWindow) {
    const QString own = examplePath("orders-mysql.nbx");
    leaveRecoveryFile("orders-postgresql.nbx", own);
    QStringList started;
    useInstanceStarter({[&started](const QString& path, const QStringList& arguments) {
                            started << path << arguments;
                            return true;
                        },
                        [](int) {}});
    answerNext(clickMessageButton(QMessageBox::Yes));
    start({own});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(started.isEmpty()) << "a second window: " << started.join(' ').toStdString();
    EXPECT_EQ(nubixSingleton::instance().currentPath(), own);
    opf::model* fromCopy =
        nbx::NBXModel::readModel(QFile::encodeName(examplePath("orders-postgresql.nbx")).toStdString());
    ASSERT_NE(fromCopy, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), nbx::NBXModel::databaseType(fromCopy))
        << "the recovered work is current, not the file";
    EXPECT_TRUE(opf::framework::instance().delete_object(fromCopy->as_object()));
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges());
}

// Saving the recovered work (or any model) takes its recovery file away, and
// the next change is copied anew.
TEST_F(AutoSaveTest, ASaveRemovesTheRecoveryFile) {
    struct Case {
        const char* what;
        bool saveAs;
    };
    for (const Case c : {Case{"Save", false}, Case{"Save As", true}}) {
        SCOPED_TRACE(c.what);
        const QString work = tempPath(QString("work-%1.nbx").arg(c.saveAs ? "as" : "save"));
        QFile::remove(work);
        ASSERT_TRUE(QFile::copy(examplePath("orders-postgresql.nbx"), work));
        start({work});
        deleteTable("PRODUCT");
        frame().autoSaveTimer().tick();
        const QString file = frame().dataRecovery().recoveryFile();
        ASSERT_TRUE(QFile::exists(file));
        if (c.saveAs) {
            ASSERT_TRUE(frame().saveModelAs(tempPath("elsewhere.nbx")));
        } else {
            ASSERT_TRUE(frame().commands().run(command::fileSave));
        }
        EXPECT_FALSE(QFile::exists(file)) << "the saved model leaves no copy to recover";
        EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();
        EXPECT_FALSE(frame().autoSaveTimer().changedSinceAutosave());
        EXPECT_FALSE(frame().dataRecovery().autosave()) << "nothing changed since the save";
        ASSERT_TRUE(frame().commands().run(command::editUndo));
        frame().autoSaveTimer().tick();
        ASSERT_TRUE(QFile::exists(file)) << "a change after the save is copied";
        EXPECT_EQ(tablesOfFile(file).size(), 3);
        QFile note(changeFileExtension(file, ".source"));
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(note.readAll()), nubixSingleton::instance().currentPath())
            << "the copy names the file the model was saved to";
        app_->exitInstance();
        app_.reset();
    }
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

// The real program, in a process of its own, is killed (SIGKILL) twice.
// First after a table was deleted and the model saved: the save took the
// recovery copy away, so the next start offers nothing and the deleted
// table stays deleted. Then after an edit made since the save: the next
// start offers that work, newer than the file, with both times, and takes
// it in place of the file, in one window.
TEST_F(AutoSaveTest, AKilledProgramsWorkIsOfferedOnlyWhenNewerThanItsSave) {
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
    ASSERT_NO_FATAL_FAILURE(writeProgramSettings());
    const QString file = recoveryFolder() + "/Quillmarsh1.nbx";
    const auto copyHolds = [&](int tables) {
        return [&file, tables] { return QFile::exists(file) && tablesOfFile(file).size() == tables; };
    };

    // The program on that file: Undo (Ctrl+Z) brings PRODUCT back, which the
    // recovery file takes; Redo (Ctrl+Y) deletes it again, and Save (Ctrl+S)
    // writes the file without it.
    {
        QProcess program;
        ASSERT_TRUE(startProgramProcess(program, {work}));
        const unsigned long window = waitForWindowOfProcess(program.processId(), "work", 90000);
        ASSERT_NE(window, 0u) << "the program's window did not show";
        // The autosave ticks every few milliseconds; the recovery handler's
        // own beat is the latest a copy may come.
        ASSERT_TRUE(sendUntil(window, "z", copyHolds(3), DataRecoveryHandler::kIntervalMs + 10000))
            << "no recovery file of the undone deletion";
        ASSERT_TRUE(sendUntil(window, "y", copyHolds(2))) << "the deletion was not copied";
        const QDateTime before = QFileInfo(work).lastModified();
        ASSERT_TRUE(sendUntil(window, "s", [&] { return QFileInfo(work).lastModified() != before; }))
            << "the model was not saved";
        // The copy goes first, then its note: the program is ended once both
        // are gone, not between the two.
        EXPECT_TRUE(QTest::qWaitFor([&] { return recoveryFiles().isEmpty(); }, 10000))
            << "the save left the recovery copy behind: " << recoveryFiles().join(' ').toStdString();
        program.kill();
        ASSERT_TRUE(program.waitForFinished(10000));
    }
    EXPECT_EQ(tablesOfFile(work).size(), 2) << "the saved file lacks PRODUCT";
    EXPECT_TRUE(recoveryFiles().isEmpty()) << recoveryFiles().join(' ').toStdString();

    // The next start on the file offers nothing: the deleted table stays deleted.
    start({work});
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
    EXPECT_EQ(categoryRows("Tables").size(), 2);
    EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
    app_->exitInstance();
    app_.reset();

    // Again, killed after an edit since the save: Undo brings PRODUCT back.
    {
        QProcess program;
        ASSERT_TRUE(startProgramProcess(program, {work}));
        const unsigned long window = waitForWindowOfProcess(program.processId(), "work", 90000);
        ASSERT_NE(window, 0u) << "the program's window did not show";
        ASSERT_TRUE(sendUntil(window, "z", copyHolds(3), DataRecoveryHandler::kIntervalMs + 10000))
            << "no recovery file of the undone deletion";
        // The source note follows the copy.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(changeFileExtension(file, ".source")); }, 10000));
        program.kill();
        ASSERT_TRUE(program.waitForFinished(10000));
    }
    EXPECT_EQ(tablesOfFile(file).size(), 3);
    const QString copyTime = shownTime(file);
    const QString fileTime = shownTime(work);

    // The next start offers it with both times, and it takes the file's
    // place: no second window is started for the file.
    QStringList started;
    useInstanceStarter({[&started](const QString& path, const QStringList& arguments) {
                            started << path << arguments;
                            return true;
                        },
                        [](int) {}});
    answerNext([](QDialog& dialog) {
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/recovery-question.png"));
        return clickMessageButton(QMessageBox::Yes)(dialog);
    });
    start({work});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("work.nbx")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("saved at " + copyTime + ", was found")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains("its file was last saved at " + fileTime)) << messages()[0].toStdString();
    EXPECT_EQ(categoryRows("Tables").size(), 3) << "the undone deletion is there";
    EXPECT_EQ(nubixSingleton::instance().currentPath(), QFileInfo(work).absoluteFilePath());
    EXPECT_TRUE(started.isEmpty()) << "a second window: " << started.join(' ').toStdString();
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges());
    EXPECT_EQ(tablesOfFile(work).size(), 2) << "the user's own file was never written by autosave";
    screenshot("recovered-killed-program");
}

}  // namespace
}  // namespace qm::shell::testing
