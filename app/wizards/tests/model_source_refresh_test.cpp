// "&Derive New Model..." from the main window and the refresh and update of
// the derived model from its Model Source: a MySQL model is derived from the
// PostgreSQL sample, the sample is changed, and opening the derived model
// with "Auto Refresh" replays those changes into it in one undoable change
// that Cancel takes back; an update writes the derived model's changes into
// the sample's file and records the sources as in step only once written.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "derive_model_sheet.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "model_source_refresh.h"
#include "model_sources/auto_refresh.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "support/window_fixture.h"
#include "wizard_answers.h"

namespace qm::shell::testing {
namespace {

using wizards::DeriveModelSheet;
using wizards::RefreshModelSourceProgressPage;

constexpr std::uint32_t kSaveUndoStack = 1341;
constexpr std::uint32_t kFileLocation = 1251;
constexpr std::uint32_t kLastTargetTrans = 1345;
constexpr std::uint32_t kLastSourceTrans = 1346;
constexpr std::uint32_t kAutoRefresh = 1349;

opf::object* firstChild(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> found;
    opf::children_by_type(owner, found, type);
    return found.empty() ? nullptr : found.front();
}

opf::object* tableIn(const opf::model* m, const std::string& name) {
    std::vector<opf::object*> tables;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), tables, nbx::meta_type::table);
    for (opf::object* t : tables)
        if (opf::object_name(t) == name) return t;
    return nullptr;
}

void closeModel(opf::model* m) {
    if (m != nullptr) { EXPECT_TRUE(opf::framework::instance().delete_object(m->as_object())); }
}

class ModelSourceRefreshTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        useInstanceStarter({[this](const QString&, const QStringList& arguments) {
                                started.push_back(arguments);
                                return true;
                            },
                            [](int) {}});
    }
    void TearDown() override {
        useInstanceStarter({});
        WindowTest::TearDown();
    }

    static void shot(QWidget& window, const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + '/' + name + ".png"));
    }

    // The PostgreSQL sample, kept with its history (a refresh replays it),
    // derived into a MySQL model through the window's command.
    void deriveMySqlModel() {
        start({examplePath("orders-postgresql.nbx")});
        sourcePath = nubixSingleton::instance().currentPath();
        opf::model* source = currentModel();
        source->begin_transaction("Keep History");
        ASSERT_TRUE(source->as_object()->set_property(kSaveUndoStack, opf::bool_property(true)));
        ASSERT_NE(source->end_transaction(), nullptr);
        ASSERT_TRUE(frame().saveModel());
        std::vector<opf::object*> tables;
        opf::children_by_type(source->as_object(), tables, nbx::meta_type::table);
        ASSERT_FALSE(tables.empty());
        renamedFrom = opf::object_name(tables.front());

        derivedPath = tempPath("orders-mysql.nbx");
        bool reached = false;
        const std::uint32_t postgresql = nbx::NBXModel::databaseType(source);
        answerNext(deriveFor("MySQL", [&](DeriveModelSheet& sheet) {
            reached = true;
            EXPECT_EQ(sheet.windowTitle(), "Derive Model - Select Derived Model Type");
            wizards::DerivedModelTypePage& page = *sheet.typePage();
            EXPECT_TRUE(page.physicalButton()->isChecked()) << "the sample is physical";
            mysql = page.selectedModelType();
            EXPECT_NE(mysql, postgresql);
            EXPECT_TRUE(page.databaseCombo()->currentText().startsWith("MySQL"));
            EXPECT_TRUE(sheet.finishButton()->isEnabled());
            shot(sheet, "derive-model-type");
        }));
        answerNext(chooseFile(derivedPath));
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command::deriveNewModel));
        ASSERT_TRUE(reached);
        EXPECT_EQ(currentModel(), source) << "the model derived from stays open";
        EXPECT_FALSE(source->is_modified()) << "a derive towards the physical level leaves it as it was";
    }

    // The sample changed and saved: a table renamed, and a table added in a
    // change nested in another.
    void changeSource() {
        opf::model* source = currentModel();
        source->begin_transaction("Rename Table");
        ASSERT_TRUE(tableIn(source, renamedFrom)->set_property(1, opf::string_property(renamedTo)));
        ASSERT_NE(source->end_transaction(), nullptr);
        source->begin_transaction("Add Invoice");
        source->begin_transaction("Add Table");
        opf::object* added = opf::framework::instance().create_object(nbx::meta_type::table, source->as_object());
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(added->set_property(1, opf::string_property("INVOICE")));
        ASSERT_NE(source->end_transaction(), nullptr);
        ASSERT_NE(source->end_transaction(), nullptr);
        ASSERT_TRUE(frame().saveModel());
    }

    // The derived file's Model Source asks for "Auto Refresh" (as its page's
    // check box would).
    void askForAutoRefresh() {
        opf::model* derived = nbx::NBXModel::readModel(QFile::encodeName(derivedPath).toStdString());
        ASSERT_NE(derived, nullptr);
        opf::object* link = firstChild(derived->as_object(), nbx::meta_type::model_source);
        ASSERT_NE(link, nullptr);
        derived->begin_transaction("Auto Refresh");
        ASSERT_TRUE(link->set_property(kAutoRefresh, opf::bool_property(true)));
        ASSERT_NE(derived->end_transaction(), nullptr);
        ASSERT_TRUE(nbx::NBXModel::saveFile(derived, QFile::encodeName(derivedPath).toStdString(), false, true));
        closeModel(derived);
    }

    // Opens the derived model; its refresh dialog runs to its end, is
    // looked at, then closed with the button of that name.
    QStringList openDerivedAndClose(const char* button, const QString& shotName = {}) {
        QStringList log;
        bool okEnabled = false;
        answerNext([&](QDialog& dialog) {
            auto* refresh = dynamic_cast<RefreshModelSourceProgressPage*>(&dialog);
            EXPECT_NE(refresh, nullptr) << dialog.metaObject()->className();
            if (refresh == nullptr) return dialog.result();
            for (int waited = 0; waited < 600 && !refresh->finished(); ++waited) QTest::qWait(20);
            EXPECT_TRUE(refresh->finished());
            log = refresh->logBox()->toPlainText().split('\n');
            okEnabled = refresh->okButton()->isEnabled();
            if (!shotName.isEmpty()) shot(*refresh, shotName);
            QTest::mouseClick(refresh->findChild<QPushButton*>(button), Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_NE(frame().openModel(derivedPath), nullptr);
        refreshOkEnabled = okEnabled;
        return log;
    }

    std::vector<QStringList> started;
    QString sourcePath;
    QString derivedPath;
    std::uint32_t mysql = 0;
    std::string renamedFrom;
    std::string renamedTo = "RENAMED_IN_SOURCE";
    bool refreshOkEnabled = false;
};

TEST_F(ModelSourceRefreshTest, AMySqlModelDerivedFromPostgresqlIsRefreshedAfterTheSourceChanged) {
    deriveMySqlModel();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front(), newInstanceArguments(derivedPath, {})) << "the derived file opens in a new process";
    {
        opf::model* derived = nbx::NBXModel::readModel(QFile::encodeName(derivedPath).toStdString());
        ASSERT_NE(derived, nullptr);
        EXPECT_EQ(nbx::NBXModel::databaseType(derived), mysql);
        const opf::object* link = firstChild(derived->as_object(), nbx::meta_type::model_source);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(opf::value_of<std::string>(*link, kFileLocation), sourcePath.toStdString());
        EXPECT_NE(firstChild(link, nbx::meta_type::model_compare_filter), nullptr);
        EXPECT_NE(tableIn(derived, renamedFrom), nullptr);
        closeModel(derived);
    }
    changeSource();
    askForAutoRefresh();

    const QStringList log = openDerivedAndClose("refreshOk", "refresh-model-source");
    EXPECT_TRUE(refreshOkEnabled);
    EXPECT_EQ(log.value(0), "Loading Model Source file - " + sourcePath);
    EXPECT_TRUE(log.contains("Creating Internal Compare Structures")) << log.join('\n').toStdString();
    EXPECT_FALSE(log.join('\n').contains("Unable to")) << log.join('\n').toStdString();
    // Each change the user made in the source, as the source's history tells
    // it, three blanks deeper for each level of nesting; what the hooks did
    // (the new table's subset entry and figure) is not listed.
    const QString from = QString::fromStdString(renamedFrom);
    const QString to = QString::fromStdString(renamedTo);
    const QStringList replayed = log.mid(log.indexOf("Creating Internal Compare Structures") + 1);
    EXPECT_EQ(replayed, (QStringList{"Changed Table " + to + " Name from " + from + " to " + to,
                                     "   Created Table:INVOICE",
                                     "   Changed Table INVOICE Name from Table_1 to INVOICE"}));

    opf::model* derived = currentModel();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(derived), mysql);
    EXPECT_EQ(tableIn(derived, renamedFrom), nullptr);
    EXPECT_NE(tableIn(derived, renamedTo), nullptr) << "the rename reached the derived model";
    EXPECT_NE(tableIn(derived, "INVOICE"), nullptr) << "the new table reached the derived model";
    // The explorer lists the table the refresh brought.
    EXPECT_TRUE(categoryRows("Tables").contains("INVOICE")) << categoryRows("Tables").join(", ").toStdString();
    clickObjectPath({"Tables", "INVOICE"});
    EXPECT_EQ(selectedName(), "INVOICE");
    screenshot("refreshed-derived-model");

    // The refresh is one change, then the record that the models are in step.
    opf::transaction_names undo;
    currentModel()->undo_names(undo, 2);
    ASSERT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo[0].second, "Save Model Source Compare Info");
    EXPECT_EQ(undo[1].second, "Refresh from Model Source orders-postgresql");
    for (int step = 0; step < 2; ++step) ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_NE(tableIn(currentModel(), renamedFrom), nullptr);
    EXPECT_EQ(tableIn(currentModel(), "INVOICE"), nullptr);
    for (int step = 0; step < 2; ++step) ASSERT_TRUE(frame().commands().run(command::editRedo));
    EXPECT_NE(tableIn(currentModel(), "INVOICE"), nullptr);

    // Kept in step: opened again, the derived model finds nothing new to replay.
    ASSERT_TRUE(frame().saveModel());
    opf::object* link = firstChild(currentModel()->as_object(), nbx::meta_type::model_source);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->read_property(kLastTargetTrans));
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    const QStringList again = openDerivedAndClose("refreshCancel");
    EXPECT_TRUE(again.contains("Unable to validate Model Source info")) << again.join('\n').toStdString();
    EXPECT_FALSE(refreshOkEnabled) << "nothing was refreshed";
}

// Cancel while the refresh runs stops it at its next step; the second
// Cancel, once it has stopped, takes back what it did and closes.
TEST_F(ModelSourceRefreshTest, CancelDuringTheRunStopsItAndTheSecondCancelCloses) {
    deriveMySqlModel();
    changeSource();
    askForAutoRefresh();
    QStringList log;
    bool okEnabled = true;
    // Cancel is clicked from the first message the running refresh lets
    // through once it logged a line.
    bool clicked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* refresh = qobject_cast<RefreshModelSourceProgressPage*>(w);
            if (clicked || refresh == nullptr || refresh->logBox()->toPlainText().isEmpty()) continue;
            clicked = true;
            EXPECT_FALSE(refresh->finished()) << "the run is under way";
            QTest::mouseClick(refresh->cancelButton(), Qt::LeftButton);
            EXPECT_TRUE(refresh->isVisible()) << "the first Cancel only asks the run to stop";
        }
    });
    watch.start(0);
    answerNext([&](QDialog& dialog) {
        auto* refresh = dynamic_cast<RefreshModelSourceProgressPage*>(&dialog);
        EXPECT_NE(refresh, nullptr) << dialog.metaObject()->className();
        if (refresh == nullptr) return dialog.result();
        EXPECT_TRUE(QTest::qWaitFor([&] { return refresh->finished(); }, 10000));
        log = refresh->logBox()->toPlainText().split('\n');
        okEnabled = refresh->okButton()->isEnabled();
        shot(*refresh, "refresh-cancelled-while-running");
        QTest::mouseClick(refresh->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_NE(frame().openModel(derivedPath), nullptr);
    watch.stop();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(log.contains("CANCELING....")) << log.join('\n').toStdString();
    EXPECT_EQ(log.value(log.size() - 1), "CANCELED...") << log.join('\n').toStdString();
    EXPECT_FALSE(okEnabled);
    EXPECT_NE(tableIn(currentModel(), renamedFrom), nullptr);
    EXPECT_EQ(tableIn(currentModel(), "INVOICE"), nullptr);
    EXPECT_FALSE(currentModel()->in_transaction());
}

// Towards the abstract levels the Model Source lives in the model derived
// from, and names the new model's file.
TEST_F(ModelSourceRefreshTest, ALogicalModelDerivedFromAPhysicalOneIsNamedByASourceInTheModelDerivedFrom) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* source = currentModel();
    const QString logicalPath = tempPath("orders-logical.nbx");
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<DeriveModelSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        QTest::mouseClick(sheet->typePage()->logicalButton(), Qt::LeftButton, {},
                          QPoint(6, sheet->typePage()->logicalButton()->height() / 2));
        EXPECT_FALSE(sheet->typePage()->databaseCombo()->isEnabled());
        EXPECT_EQ(sheet->typePage()->selectedModelType(), 321u);
        QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    answerNext(chooseFile(logicalPath));
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(command::deriveNewModel));
    EXPECT_EQ(currentModel(), source) << "the model derived from stays open";
    const opf::object* link = firstChild(source->as_object(), nbx::meta_type::model_source);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*link, kFileLocation), logicalPath.toStdString());
    EXPECT_EQ(opf::object_name(link), "orders-logical");
    EXPECT_NE(firstChild(link, nbx::meta_type::model_compare_filter), nullptr);
    opf::model* logical = nbx::NBXModel::readModel(QFile::encodeName(logicalPath).toStdString());
    ASSERT_NE(logical, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(logical), 321u);
    EXPECT_EQ(firstChild(logical->as_object(), nbx::meta_type::model_source), nullptr);
    closeModel(logical);
    ASSERT_EQ(started.size(), 1u);
}

TEST_F(ModelSourceRefreshTest, CancelAfterTheRefreshTakesBackAllItDid) {
    deriveMySqlModel();
    changeSource();
    askForAutoRefresh();
    const QStringList log = openDerivedAndClose("refreshCancel");
    EXPECT_TRUE(log.contains("   Created Table:INVOICE")) << log.join('\n').toStdString();
    opf::model* derived = currentModel();
    ASSERT_NE(derived, nullptr);
    EXPECT_NE(tableIn(derived, renamedFrom), nullptr);
    EXPECT_EQ(tableIn(derived, renamedTo), nullptr);
    EXPECT_EQ(tableIn(derived, "INVOICE"), nullptr);
    EXPECT_NE(lastUndoName(), "Refresh from Model Source orders-postgresql") << "no change is left behind";
    screenshot("refresh-cancelled");
    EXPECT_FALSE(derived->in_transaction());
    const opf::object* link = firstChild(derived->as_object(), nbx::meta_type::model_source);
    ASSERT_NE(link, nullptr);
    // The source is not recorded as in step: the next refresh replays the changes again.
    opf::model* source = nbx::NBXModel::readModel(QFile::encodeName(sourcePath).toStdString());
    ASSERT_NE(source, nullptr);
    EXPECT_LT(static_cast<std::uint32_t>(opf::value_of<opf::long_int>(*link, kLastTargetTrans).v),
              source->last_transaction()->transaction_id());
    closeModel(source);
}

// An update replays the derived model's changes into the source file's
// model; the source is recorded as in step only when that file was written.
TEST_F(ModelSourceRefreshTest, AnUpdateRecordsTheSourceAsInStepOnlyOnceItsFileIsWritten) {
    struct Case {
        const char* what;
        bool readOnlyFile;
        const char* button;
        bool written;
    };
    const Case cases[] = {
        {"OK with a writable file", false, "refreshOk", true},
        {"OK with a read-only file", true, "refreshOk", false},
        {"Cancel", false, "refreshCancel", false},
    };
    deriveMySqlModel();
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    ASSERT_NE(frame().openModel(derivedPath), nullptr);
    opf::model* derived = currentModel();
    opf::object* link = firstChild(derived->as_object(), nbx::meta_type::model_source);
    ASSERT_NE(link, nullptr);
    // The update replays what came after the transaction that recorded the last synchronisation.
    derived->begin_transaction("Synchronised");
    const auto synchronised = static_cast<std::int32_t>(derived->current_transaction()->transaction_id());
    ASSERT_TRUE(link->set_property(kLastSourceTrans, opf::long_property(synchronised)));
    ASSERT_NE(derived->end_transaction(), nullptr);
    const auto recorded = [&] { return opf::value_of<opf::long_int>(*link, kLastSourceTrans).v; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t before = recorded();
        const std::string name = std::string("UPDATED_") + (c.readOnlyFile ? "RO" : c.button);
        derived->begin_transaction("Rename for Update");
        opf::object* table = tableIn(derived, renamedFrom);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->set_property(1, opf::string_property(name)));
        ASSERT_NE(derived->end_transaction(), nullptr);
        QFile file(sourcePath);
        const QFile::Permissions writable = file.permissions();
        if (c.readOnlyFile) { ASSERT_TRUE(file.setPermissions(QFile::ReadOwner)); }
        answerNext([&](QDialog& dialog) {
            auto* update = dynamic_cast<RefreshModelSourceProgressPage*>(&dialog);
            EXPECT_NE(update, nullptr) << dialog.metaObject()->className();
            if (update == nullptr) return dialog.result();
            for (int waited = 0; waited < 600 && !update->finished(); ++waited) QTest::qWait(20);
            EXPECT_TRUE(update->okButton()->isEnabled()) << update->logBox()->toPlainText().toStdString();
            if (!c.readOnlyFile && c.written) shot(*update, "update-model-source");
            QTest::mouseClick(update->findChild<QPushButton*>(c.button), Qt::LeftButton);
            return dialog.result();
        });
        ASSERT_TRUE(modelSourceRefresher());
        modelSourceRefresher()(derived, {link}, ModelSourceDirection::update);
        ASSERT_TRUE(file.setPermissions(writable));
        opf::model* source = nbx::NBXModel::readModel(QFile::encodeName(sourcePath).toStdString());
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(tableIn(source, name) != nullptr, c.written);
        EXPECT_EQ(recorded() != before, c.written);
        if (c.written) {
            EXPECT_EQ(source->last_transaction()->name(), "Update from  Model Source orders-postgresql");
            EXPECT_EQ(static_cast<std::uint32_t>(opf::value_of<opf::long_int>(*link, kLastTargetTrans).v),
                      source->last_transaction()->transaction_id());
        }
        closeModel(source);
        // Put back, so that the next case renames the same table.
        derived->begin_transaction("Rename Back");
        ASSERT_TRUE(tableIn(derived, name)->set_property(1, opf::string_property(renamedFrom)));
        ASSERT_NE(derived->end_transaction(), nullptr);
    }
}

// The update's change in each source file's model names every source of the run.
TEST(ModelSourceRefreshNames, TheUpdateTransactionNamesEverySource) {
    opf::object* root = opf::framework::instance().create_object(1, nullptr);
    ASSERT_NE(root, nullptr);
    std::vector<const opf::object*> sources;
    for (const char* name : {"A", "B"}) {
        opf::object* source = opf::framework::instance().create_object(nbx::meta_type::model_source, root);
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->set_property(1, opf::string_property(name)));
        sources.push_back(source);
    }
    struct Case {
        std::size_t count;
        const char* name;
    };
    for (const Case& c : {Case{1, "Update from  Model Source A"}, Case{2, "Update from  Model Sources A, B"}}) {
        const std::vector<const opf::object*> run(sources.begin(), sources.begin() + c.count);
        EXPECT_EQ(RefreshModelSourceProgressPage::updateTransactionName(run).toStdString(), c.name);
    }
    closeModel(root->model());
}

}  // namespace
}  // namespace qm::shell::testing
