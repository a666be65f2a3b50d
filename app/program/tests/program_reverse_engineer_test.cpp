// "&Reverse Engineer..." with every part the program installs, on the
// throwaway PostgreSQL and MariaDB servers the tests start: a user connects,
// keeps the types and objects the pages offer, reads the database on the
// read page and finishes: the model read is the window's, with the tables
// the database holds (the same facts the reader gives a batch run) on a
// diagram whose boxes stand apart. Cancel during a read drops what was read
// and leaves the model open as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QGraphicsItem>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "database_connection_dialog.h"
#include "database_filters_page.h"
#include "database_instances_page.h"
#include "database_login.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "instances_tree.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "reverse_engineer_sheet.h"
#include "reverse_read_page.h"
#include "run_context.h"
#include "settings/database_settings.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "core/canvas_model.h"
#include "diagram_view.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

struct Family {
    const char* name;
    const char* database;  // the database kind's name in the window
    std::function<bool()> running;
    std::function<std::string()> whyNot;
    std::function<std::string()> connection;
    const char* user;
    std::function<bool(const std::string&, std::string&)> sql;
    const char* example;  // a sample model of the family
    // Makes the user "qm_kept" who logs in with the password given; false with the reason.
    std::function<bool(const std::string&, std::string&)> passwordUser;
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

std::vector<Family> families() {
    return {
        {"PostgreSQL", "PostgreSQL 13", [] { return postgres().running(); }, [] { return postgres().why_not(); },
         [] { return "DRIVER={PostgreSQL Unicode};SERVERNAME=" + postgres().socket_folder() + ";DATABASE=read_here"; },
         "postgres",
         [](const std::string& sql, std::string& errors) {
             const auto done = postgres().run_sql_in("read_here", sql);
             errors = done.errors;
             return done.ok();
         },
         "orders-postgresql.nbx",
         [](const std::string& password, std::string& why) {
             const auto made = postgres().run_sql("drop role if exists qm_kept;\ncreate role qm_kept login password '" +
                                                  password + "';\ngrant connect on database read_here to qm_kept;");
             why = made.errors;
             return made.ok();
         }},
        {"MariaDB", "MySQL 8.0", [] { return mariadb().running(); }, [] { return mariadb().why_not(); },
         [] { return "DRIVER={MariaDB Unicode};SOCKET=" + mariadb().socket() + ";DATABASE=read_here"; }, "root",
         [](const std::string& sql, std::string& errors) {
             const auto done = mariadb().run_sql("use read_here;\n" + sql);
             errors = done.errors;
             return done.ok();
         },
         "orders-mysql.nbx",
         [](const std::string& password, std::string& why) {
             const auto made = mariadb().run_sql("drop user if exists 'qm_kept'@'localhost';\n"
                                                 "create user 'qm_kept'@'localhost' identified by '" + password +
                                                 "';\ngrant all on read_here.* to 'qm_kept'@'localhost';");
             why = made.errors;
             return made.ok();
         }},
    };
}

const std::string kTables =
    "create table customer (customer_id integer primary key, name varchar(40) not null);\n"
    "create table orders (order_id integer primary key, customer_id integer not null references customer "
    "(customer_id), placed date);\n";

std::uint32_t kindNamed(const QString& name) {
    for (std::uint32_t kind = 1; kind < 2000; ++kind)
        if (nbx::NBXDatabase::isDatabaseObject(kind) &&
            QString::fromStdString(nbx::NBXDatabase::databaseName(kind)) == name)
            return kind;
    return 0;
}

// The tables and their columns as "table.column", lower case, sorted.
std::set<std::string> factsOf(opf::model* model) {
    std::set<std::string> facts;
    if (model == nullptr) return facts;
    std::vector<opf::object*> tables;
    opf::children_by_type(model->as_object(), tables, nbx::meta_type::table);
    for (const opf::object* t : tables) {
        const QString table = QString::fromStdString(opf::object_name(t)).toLower();
        facts.insert(table.toStdString());
        std::vector<opf::object*> columns;
        opf::children_by_type(const_cast<opf::object*>(t), columns, nbx::meta_type::column);
        for (const opf::object* c : columns)
            facts.insert((table + "." + QString::fromStdString(opf::object_name(c)).toLower()).toStdString());
    }
    return facts;
}

// Every object of the tables, views and sequences, as its type and the
// names from the table down ("6:orders/7:customer_id").
void namedObjects(const opf::object* o, const std::string& path, std::set<std::string>& facts) {
    for (const opf::object* child : o->children()) {
        const std::string at = path + (path.empty() ? "" : "/") + std::to_string(child->type()) + ":" +
                               QString::fromStdString(opf::object_name(child)).toLower().toStdString();
        facts.insert(at);
        namedObjects(child, at, facts);
    }
}

std::set<std::string> schemaFactsOf(opf::model* model) {
    std::set<std::string> facts;
    if (model == nullptr) return facts;
    for (const opf::object* top : model->as_object()->children()) {
        const std::uint32_t type = top->type();
        if (type != nbx::meta_type::table && type != nbx::meta_type::view && type != nbx::meta_type::sequence) continue;
        const std::string at = std::to_string(type) + ":" +
                               QString::fromStdString(opf::object_name(top)).toLower().toStdString();
        facts.insert(at);
        namedObjects(top, at, facts);
    }
    return facts;
}

// Waits, the events dispatched meanwhile, until `done` answers true; false when it never did.
bool waitFor(const std::function<bool()>& done, int milliseconds) {
    for (int waited = 0; !done(); waited += 20) {
        if (waited >= milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

void leavesOf(const QTreeWidgetItem* item, QStringList& names) {
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        if (child->childCount() == 0)
            names << child->text(0).toLower();
        else
            leavesOf(child, names);
    }
}

std::string joined(const std::set<std::string>& facts) {
    std::string out;
    for (const std::string& f : facts) out += f + "\n";
    return out;
}

class ProgramReverseEngineerTest : public WindowTest, public ::testing::WithParamInterface<Family> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const Family& f = GetParam();
        if (!f.running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no " << f.name << " server: " << f.whyNot();
            GTEST_SKIP() << "no " << f.name << " server: " << f.whyNot();
        }
        if (std::string(f.name) == "PostgreSQL") {
            (void)postgres().run_sql("drop database if exists read_here;");
            const auto made = postgres().run_sql("create database read_here;");
            ASSERT_TRUE(made.ok()) << made.errors;
        } else {
            const auto made = mariadb().run_sql("drop database if exists read_here; create database read_here;");
            ASSERT_TRUE(made.ok()) << made.errors;
        }
        std::string errors;
        ASSERT_TRUE(f.sql(kTables, errors)) << errors;
    }

    // What the family's reader gives a batch run of the same database.
    std::set<std::string> factsOfBatchRead() {
        const Family& f = GetParam();
        const std::uint32_t kind = kindNamed(f.database);
        dbf::database* made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made));
        if (made == nullptr) return {};
        const std::unique_ptr<dbf::database> connection(made);
        EXPECT_TRUE(connection->connect(f.user, "", f.connection(), "", -1)) << connection->last_error();
        dbf::reverse_engineer* reader_made = nullptr;
        EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, connection.get(), reader_made));
        if (reader_made == nullptr) return {};
        const std::unique_ptr<dbf::reverse_engineer> reader(reader_made);
        opf::model* model = wizards::newModelOfKind(kind);
        if (model == nullptr) return {};
        wizards::RunLog log;
        wizards::WindowReverseContext context(model, wizards::defaultReadSelection(), {}, log);
        reader->reset();
        reader->set_context(&context);
        EXPECT_TRUE(reader->do_reverse_engineer());
        reader->set_context(nullptr);
        std::set<std::string> facts = factsOf(model);
        EXPECT_TRUE(opf::framework::instance().delete_object(model->as_object()));
        return facts;
    }

    static void shoot(QWidget& widget, const QString& name) {
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(widget.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + name + ".png"));
    }

    // The source page filled as a user types it, each box left by Tab.
    static void fillSource(wizards::ReverseEngineerSheet& sheet) {
        wizards::DatabaseLoginForm* login = sheet.sourcePage()->loginForm();
        const int at = login->databaseCombo()->findText(GetParam().database);
        ASSERT_GE(at, 0);
        login->databaseCombo()->setCurrentIndex(at);
        QComboBox* server = login->serverCombo();
        server->setFocus();
        server->setEditText(QString::fromStdString(GetParam().connection()));
        QTest::keyClick(server, Qt::Key_Tab);
        login->userEdit()->setFocus();
        login->userEdit()->clear();
        QTest::keyClicks(login->userEdit(), GetParam().user);
        QTest::keyClick(login->userEdit(), Qt::Key_Tab);
        login->savePasswordCheck()->setChecked(false);
    }

    static bool clickable(QAbstractButton* button) { return button->isVisible() && button->isEnabled(); }

    // Drives the sheet up to its read page: what `onRead` does there, then the sheet's answer.
    void reverseEngineer(std::function<void(wizards::ReverseEngineerSheet&)> onRead, const QString& shotSuffix,
                         bool intoCurrent = false) {
        answerNext([onRead, shotSuffix, intoCurrent](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::ReverseEngineerSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            fillSource(*sheet);
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            EXPECT_EQ(sheet->currentPage(), sheet->filtersPage());
            if (sheet->currentPage() == sheet->filtersPage()) {
                // Nothing of a compare here: the match options are not offered.
                EXPECT_FALSE(sheet->filtersPage()->usingOwnerCheck()->isVisible());
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            if (sheet->currentPage() == sheet->instancesPage()) {
                wizards::DatabaseInstanceFiltersPage& page = *sheet->instancesPage();
                EXPECT_FALSE(page.showInModelCheck()->isVisible());
                EXPECT_FALSE(page.showInModelCheck()->isEnabled());
                EXPECT_EQ(page.showInModelCheck()->text(), "&Show Objects Already In Model");
                // The tables the database holds are listed when their type opens.
                QTreeWidgetItem* tables = page.tree()->typeItem(nbx::meta_type::table);
                EXPECT_NE(tables, nullptr);
                if (tables != nullptr) {
                    tables->setExpanded(true);
                    EXPECT_TRUE(waitFor([tables] { return wizards::CnubixDatabaseInstancesTree::isLoaded(tables); }, 30000));
                    QStringList names;
                    leavesOf(tables, names);
                    EXPECT_TRUE(names.join(",").contains("customer")) << names.join(",").toStdString();
                }
                shoot(*sheet, QString("program-reverse-engineer-objects-") + GetParam().name + shotSuffix);
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            EXPECT_EQ(sheet->currentPage(), sheet->targetPage());
            if (sheet->currentPage() == sheet->targetPage()) {
                QRadioButton* choice = intoCurrent ? sheet->targetPage()->currentModelButton()
                                                   : sheet->targetPage()->newModelButton();
                EXPECT_TRUE(choice->isEnabled());
                QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
                EXPECT_TRUE(choice->isChecked());
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            EXPECT_EQ(sheet->currentPage(), sheet->readPage());
            if (sheet->currentPage() == sheet->readPage()) onRead(*sheet);
            return dialog.result();
        });
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().action(shell::command::reverseEngineer)->isEnabled());
        EXPECT_TRUE(frame().commands().run(shell::command::reverseEngineer));
    }
};

TEST_P(ProgramReverseEngineerTest, AUserReadsASmallDatabaseIntoANewModelAndSeesItsTables) {
    start();
    const std::set<std::string> batch = factsOfBatchRead();
    ASSERT_TRUE(batch.count("customer") == 1 && batch.count("orders.customer_id") == 1) << joined(batch);
    bool waitedForFinish = false;
    reverseEngineer([&](wizards::ReverseEngineerSheet& sheet) {
        wizards::ReverseReadPage& page = *sheet.readPage();
        // The window answers while the reader works: the read page shows its logs.
        EXPECT_EQ(page.errorLabel()->text(), "Reverse Engineer Warnings/Errors:");
        EXPECT_TRUE(waitFor([&page] { return !page.running(); }, 60000));
        waitedForFinish = clickable(sheet.finishButton());
        EXPECT_TRUE(waitedForFinish) << page.errorLog()->toPlainText().toStdString();
        EXPECT_TRUE(page.messageLog()->toPlainText().contains("Done.")) << page.messageLog()->toPlainText().toStdString();
        EXPECT_FALSE(page.errorLog()->toPlainText().contains("Error: "))
            << page.errorLog()->toPlainText().toStdString();
        shoot(sheet, QString("program-reverse-engineer-read-") + GetParam().name);
        QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    }, "-read");
    EXPECT_TRUE(waitedForFinish);
    // The model read is the window's, and holds what a batch read holds.
    opf::model* read = currentModel();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(nbx::NBXModel::databaseType(read), kindNamed(GetParam().database));
    EXPECT_EQ(factsOf(read), batch) << joined(factsOf(read)) << "--\n" << joined(batch);
    // The same objects as quillmarsh-reverse reads of the database.
    const QString written = tempPath("read-by-command-line.nbx");
    QProcess command;
    command.start(QStringLiteral(QM_REVERSE_PATH),
                  {"--database", GetParam().database, QString::fromStdString(GetParam().connection()), "--user",
                   GetParam().user, "-o", written});
    ASSERT_TRUE(command.waitForFinished(120000));
    ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
    opf::model* byCommandLine = nbx::NBXModel::readModel(QFile::encodeName(written).toStdString());
    ASSERT_NE(byCommandLine, nullptr);
    const std::set<std::string> inWindow = schemaFactsOf(read), fromCommandLine = schemaFactsOf(byCommandLine);
    EXPECT_EQ(inWindow, fromCommandLine) << joined(inWindow) << "--\n" << joined(fromCommandLine);
    EXPECT_GT(inWindow.size(), 6u) << joined(inWindow);
    EXPECT_TRUE(opf::framework::instance().delete_object(byCommandLine->as_object()));
    // Its tables are on a diagram the window shows, each box on a spot of its own.
    std::vector<diagram::CnubixView*> views;
    const auto shown = [&] {
        views.clear();
        for (const shell::CnubixDoc* document : frame().documents().openDocuments())
            if (document->modelView() != nullptr && document->modelView()->model() == read)
                if (auto* view = diagram::CnubixView::findDiagramView(document->modelView()->id()))
                    views.push_back(view);
        return !views.empty();
    };
    ASSERT_TRUE(waitFor(shown, 10000));
    diagram::CnubixView& view = *views.front();
    std::set<std::pair<int, int>> spots;
    int boxes = 0;
    std::vector<opf::object*> tables;
    opf::children_by_type(read->as_object(), tables, nbx::meta_type::table);
    for (const opf::object* table : tables)
        if (const QGraphicsItem* box = view.canvas().componentForModelObject(table)) {
            ++boxes;
            spots.insert({qRound(box->sceneBoundingRect().x()), qRound(box->sceneBoundingRect().y())});
        }
    EXPECT_EQ(boxes, static_cast<int>(tables.size()));
    EXPECT_GE(boxes, 2);
    EXPECT_EQ(static_cast<int>(spots.size()), boxes) << "boxes piled on one spot";
    QTest::qWait(50);
    shoot(frame(), QString("program-reverse-engineer-window-") + GetParam().name);
}

TEST_P(ProgramReverseEngineerTest, CancelDuringTheReadDropsWhatWasReadAndLeavesTheOpenModelAsItWas) {
    // Enough tables for the read to take a while.
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += "create table wide_" + std::to_string(i) + " (id integer primary key, a varchar(20), b date);\n";
    std::string errors;
    ASSERT_TRUE(GetParam().sql(many, errors)) << errors;
    start({examplePath("orders-postgresql.nbx")});
    opf::model* before = currentModel();
    ASSERT_NE(before, nullptr);
    const bool modifiedBefore = before->is_modified();
    reverseEngineer([&](wizards::ReverseEngineerSheet& sheet) {
        wizards::ReverseReadPage& page = *sheet.readPage();
        // Cancel once the reader has said something of its own.
        EXPECT_TRUE(waitFor([&page] { return page.messageLog()->blockCount() >= 2 || !page.running(); }, 60000));
        EXPECT_TRUE(page.running()) << "the read ended before Cancel";
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible()) << "Cancel during the read closed the sheet";
        EXPECT_FALSE(sheet.cancelButton()->isEnabled());
        EXPECT_TRUE(waitFor([&page] { return !page.running(); }, 60000));
        const QString said = page.errorLog()->toPlainText();
        EXPECT_EQ(said.count("CANCELING...."), 1) << said.toStdString();
        EXPECT_TRUE(said.contains("CANCELED....")) << said.toStdString();
        EXPECT_EQ(page.readModel(), nullptr);
        EXPECT_FALSE(sheet.finishButton()->isEnabled());
        EXPECT_TRUE(sheet.backButton()->isEnabled());
        EXPECT_TRUE(sheet.cancelButton()->isEnabled());
        shoot(sheet, QString("program-reverse-engineer-cancelled-") + GetParam().name);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    }, "-cancelled");
    EXPECT_EQ(currentModel(), before);
    EXPECT_EQ(before->is_modified(), modifiedBefore);
}

// Into the model open: the tables it lacks are added, one it has takes the
// column the database holds besides its own; nothing of the model goes, and
// one Undo takes the whole read back.
TEST_P(ProgramReverseEngineerTest, AReadIntoTheOpenModelAddsWhatItLacksAndKeepsWhatItHas) {
    std::string errors;
    ASSERT_TRUE(GetParam().sql("create table shipments (shipment_id integer primary key, sent date);", errors)) << errors;
    start({examplePath(GetParam().example)});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    const std::set<std::string> before = factsOf(model);
    ASSERT_EQ(before.count("shipments"), 0u) << joined(before);
    ASSERT_EQ(before.count("orders"), 1u) << joined(before);
    ASSERT_EQ(before.count("orders.placed"), 0u) << joined(before);
    const bool otherKind = nbx::NBXModel::databaseType(model) != kindNamed(GetParam().database);
    reverseEngineer([&](wizards::ReverseEngineerSheet& sheet) {
        wizards::ReverseReadPage& page = *sheet.readPage();
        EXPECT_TRUE(waitFor([&page] { return !page.running(); }, 60000));
        // The sample's kind may be another version of the family: the read is converted to it.
        if (otherKind) answerNext(clickMessageButton(QMessageBox::Yes));
        shoot(sheet, QString("program-reverse-engineer-into-current-") + GetParam().name);
        QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
    }, "-into-current", true);
    EXPECT_EQ(currentModel(), model);
    const std::set<std::string> after = factsOf(model);
    for (const std::string& kept : before) EXPECT_EQ(after.count(kept), 1u) << kept;
    for (const char* added : {"shipments", "shipments.shipment_id", "shipments.sent", "orders.placed"})
        EXPECT_EQ(after.count(added), 1u) << added << "\n" << joined(after);
    EXPECT_EQ(lastUndoName(), "Reverse Engineer");
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    EXPECT_EQ(factsOf(model), before);
    QTest::qWait(50);
    shoot(frame(), QString("program-reverse-engineer-into-current-window-") + GetParam().name);
}

// Cancel before the reader's first step, Back and Next read again; with
// "&Auto Advance" checked the read finishes the sheet by itself.
TEST_P(ProgramReverseEngineerTest, BackAfterACancelledReadReadsAgainAndAutoAdvanceFinishesByItself) {
    start();
    bool finishedByItself = false;
    reverseEngineer([&](wizards::ReverseEngineerSheet& sheet) {
        wizards::ReverseReadPage& page = *sheet.readPage();
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&page] { return !page.running(); }, 60000));
        EXPECT_TRUE(page.errorLog()->toPlainText().contains("CANCELED....")) << page.errorLog()->toPlainText().toStdString();
        EXPECT_TRUE(sheet.isVisible());
        QCheckBox* autoAdvance = page.autoAdvanceCheck();
        QTest::mouseClick(autoAdvance, Qt::LeftButton, {}, QPoint(8, autoAdvance->height() / 2));
        EXPECT_TRUE(autoAdvance->isChecked());
        QTest::mouseClick(sheet.backButton(), Qt::LeftButton);
        EXPECT_NE(sheet.currentPage(), sheet.readPage());
        while (sheet.currentPage() != sheet.readPage() && clickable(sheet.nextButton()))
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        finishedByItself = waitFor([&sheet] { return !sheet.isVisible(); }, 60000);
    }, "-again");
    EXPECT_TRUE(finishedByItself);
    EXPECT_EQ(factsOf(currentModel()).count("orders.customer_id"), 1u) << joined(factsOf(currentModel()));
}

// "Database &Connection..." keeps the connection typed as the model's own,
// without the password typed (not asked to keep it), and "&Reverse
// Engineer..." offers it first.
TEST_P(ProgramReverseEngineerTest, TheModelsConnectionIsKeptWithoutItsPasswordAndOfferedByReverseEngineer) {
    start({examplePath(GetParam().example)});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    const QString typed = QString::fromStdString(GetParam().connection());
    const QString password = "typed-not-kept-2718";
    std::string why;
    ASSERT_TRUE(GetParam().passwordUser(password.toStdString(), why)) << why;
    bool accepted = false;
    answerNext([&](QDialog& dialog) {
        auto* connection = dynamic_cast<wizards::DatabaseConnectionDialog*>(&dialog);
        EXPECT_NE(connection, nullptr) << dialog.metaObject()->className();
        if (connection == nullptr) return dialog.result();
        wizards::DatabaseLoginForm* login = connection->loginForm();
        EXPECT_FALSE(login->databaseCombo()->isEnabled());
        login->serverCombo()->setFocus();
        login->serverCombo()->setEditText(typed);
        QTest::keyClick(login->serverCombo(), Qt::Key_Tab);
        login->userEdit()->clear();
        QTest::keyClicks(login->userEdit(), "qm_kept");
        login->passwordEdit()->clear();
        QTest::keyClicks(login->passwordEdit(), password);
        login->savePasswordCheck()->setChecked(false);
        shoot(*connection, QString("program-database-connection-") + GetParam().name);
        QTest::keyClick(login->passwordEdit(), Qt::Key_Return);
        accepted = dialog.result() == QDialog::Accepted;
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().action(shell::command::databaseConnection)->isEnabled());
    EXPECT_TRUE(frame().commands().run(shell::command::databaseConnection));
    EXPECT_TRUE(accepted) << messages().join("\n").toStdString();
    shell::ConnectionEntry kept;
    std::uint32_t kind = 0;
    ASSERT_TRUE(shell::ReadDefaultConnectionInfo(model, kept, kind));
    EXPECT_EQ(kind, nbx::NBXModel::databaseType(model));
    EXPECT_EQ(kept.location, typed);
    EXPECT_EQ(kept.userName, "qm_kept");
    EXPECT_TRUE(kept.password.isEmpty());
    for (const shell::ConnectionEntry& saved : shell::SavedConnections::load(kind))
        EXPECT_NE(saved.password, password) << saved.location.toStdString();
    // Nor is it anywhere in the settings.
    QFile settingsFile(tempPath("settings.ini"));
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settingsText = settingsFile.readAll();
    EXPECT_TRUE(settingsText.contains("qm_kept")) << settingsText.toStdString();
    EXPECT_FALSE(settingsText.contains(password.toUtf8())) << settingsText.toStdString();

    // The connection is the one the read offers first.
    QString offered;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::ReverseEngineerSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr);
        if (sheet != nullptr) offered = sheet->sourcePage()->loginForm()->serverCombo()->currentText();
        dialog.reject();
        return dialog.result();
    });
    EXPECT_TRUE(frame().commands().run(shell::command::reverseEngineer));
    EXPECT_EQ(offered, typed);
}

// The task panel's compare items are the frame's commands: enabled with a
// model open, each opening its sheet.
class ProgramDatabaseTaskItemsTest : public WindowTest {};

TEST_F(ProgramDatabaseTaskItemsTest, TheCompareItemsOpenTheirSheetsWhileAModelIsOpen) {
    start({examplePath("orders-postgresql.nbx")});
    struct Case {
        int item;
        const char* sheet;  // the class of the sheet it opens
    };
    for (const Case& c : {Case{shell::command::task::compareModels, "qm::wizards::ModelCompareSheet"},
                          Case{shell::command::task::compareWithDatabase, "qm::wizards::DatabaseCompareSheet"}}) {
        SCOPED_TRACE(c.sheet);
        QString opened;
        answerNext([&opened](QDialog& dialog) {
            opened = dialog.metaObject()->className();
            dialog.reject();
            return dialog.result();
        });
        frame().commands().updateStates();
        EXPECT_TRUE(frame().commands().isEnabled(c.item));
        EXPECT_TRUE(frame().commands().run(c.item));
        EXPECT_EQ(opened, c.sheet);
    }
    ASSERT_TRUE(frame().commands().run(shell::command::fileClose));
    frame().commands().updateStates();
    for (int item : {shell::command::task::compareModels, shell::command::task::compareWithDatabase})
        EXPECT_FALSE(frame().commands().isEnabled(item)) << item;
}

INSTANTIATE_TEST_SUITE_P(Servers, ProgramReverseEngineerTest, ::testing::ValuesIn(families()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::program
