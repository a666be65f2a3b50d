// "&Compare with Database..." with every part the program installs, on the
// throwaway PostgreSQL and MariaDB servers the tests start: a model read
// from a database and compared with that database shows no difference;
// after a column is added to the database by SQL, exactly that column; and
// a wrong password says so, reads nothing and keeps the sheet on its
// connection page; a name pattern on the tables keeps both sides of the
// compare to the tables it matches.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "database_compare_sheet.h"
#include "database_filters_page.h"
#include "database_instances_page.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "generate_database_sheet.h"
#include "instances_tree.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "run_context.h"
#include "schema_generate_page.h"
#include "settings/database_settings.h"
#include "sql_script_editor.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "types_tree.h"
#include "wizard_answers.h"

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

// One family's server, as the tests reach it.
struct Family {
    const char* name;
    const char* database;  // the database kind's name in the window
    std::function<bool()> running;
    std::function<std::string()> whyNot;
    // The connection string of the database the test made.
    std::function<std::string()> connection;
    const char* user;
    // Runs SQL in the test's database; false with the client's errors.
    std::function<bool(const std::string&, std::string&)> sql;
    // Makes a user who logs in with the password only; false with the reason.
    std::function<bool(std::string&)> passwordUser;
};

const std::string kTables =
    "create table customer (customer_id integer primary key, name varchar(40) not null);\n"
    "create table orders (order_id integer primary key, customer_id integer not null references customer "
    "(customer_id), placed date);\n";

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

std::vector<Family> families() {
    return {
        {"PostgreSQL", "PostgreSQL 13", [] { return postgres().running(); }, [] { return postgres().why_not(); },
         [] { return "DRIVER={PostgreSQL Unicode};SERVERNAME=" + postgres().socket_folder() + ";DATABASE=compared"; },
         "postgres",
         [](const std::string& sql, std::string& errors) {
             const auto done = postgres().run_sql_in("compared", sql);
             errors = done.errors;
             return done.ok();
         },
         [](std::string& why) {
             if (const auto made = postgres().run_sql("create role qm_guarded login password 'right one';\n"
                                                      "grant connect on database compared to qm_guarded;");
                 !made.ok()) {
                 why = made.errors;
                 return false;
             }
             return postgres().require_password("qm_guarded", why);
         }},
        {"MariaDB", "MySQL 8.0", [] { return mariadb().running(); }, [] { return mariadb().why_not(); },
         [] { return "DRIVER={MariaDB Unicode};SOCKET=" + mariadb().socket() + ";DATABASE=compared"; }, "root",
         [](const std::string& sql, std::string& errors) {
             const auto done = mariadb().run_sql("use compared;\n" + sql);
             errors = done.errors;
             return done.ok();
         },
         [](std::string& why) {
             const auto made = mariadb().run_sql(
                 "create user 'qm_guarded'@'localhost' identified by 'right one';\n"
                 "grant all on compared.* to 'qm_guarded'@'localhost';");
             why = made.errors;
             return made.ok();
         }},
    };
}

class ProgramDatabaseCompareTest : public WindowTest, public ::testing::WithParamInterface<Family> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const Family& f = GetParam();
        if (!f.running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no " << f.name << " server: " << f.whyNot();
            GTEST_SKIP() << "no " << f.name << " server: " << f.whyNot();
        }
        std::string errors;
        if (std::string(f.name) == "PostgreSQL") {
            (void)postgres().run_sql("drop database if exists compared;");
            const auto made = postgres().run_sql("create database compared;");
            ASSERT_TRUE(made.ok()) << made.errors;
        } else {
            (void)mariadb().run_sql("drop user if exists 'qm_guarded'@'localhost';");
            const auto made = mariadb().run_sql("drop database if exists compared; create database compared;");
            ASSERT_TRUE(made.ok()) << made.errors;
        }
        if (std::string(f.name) == "PostgreSQL") (void)postgres().run_sql("drop role if exists qm_guarded;");
        ASSERT_TRUE(f.sql(kTables, errors)) << errors;
    }

    // The database read into a model file through the family's reader, as
    // the user would have made the model from it.
    QString modelOfDatabase() {
        const Family& f = GetParam();
        const std::uint32_t kind = kindNamed(f.database);
        EXPECT_NE(kind, 0u);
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
        EXPECT_NE(model, nullptr);
        if (model == nullptr) return {};
        wizards::RunLog log;
        wizards::WindowReverseContext context(model, wizards::defaultReadSelection(), {}, log);
        reader->reset();
        reader->set_context(&context);
        EXPECT_TRUE(reader->do_reverse_engineer());
        reader->set_context(nullptr);
        const QString path = tempPath(QString("compared-") + f.name + ".nbx");
        EXPECT_TRUE(nbx::NBXModel::saveFile(model, QFile::encodeName(path).toStdString(), true, true));
        EXPECT_TRUE(opf::framework::instance().delete_object(model->as_object()));
        return path;
    }

    // The connection page filled with the test's server and user, the password not kept.
    static void fillConnection(wizards::DatabaseCompareSheet& sheet) {
        wizards::DatabaseSourcePage* page = sheet.sourcePage();
        page->serverCombo()->setEditText(QString::fromStdString(GetParam().connection()));
        page->userEdit()->setText(GetParam().user);
        page->savePasswordCheck()->setChecked(false);
    }

    // The program started on a model read from the test's database.
    void startOnModelOfDatabase() {
        start();
        const QString path = modelOfDatabase();
        ASSERT_FALSE(path.isEmpty());
        ASSERT_NE(frame().openModel(path), nullptr);
    }

    static std::uint32_t kindNamed(const QString& name) {
        for (std::uint32_t kind = 1; kind < 2000; ++kind)
            if (nbx::NBXDatabase::isDatabaseObject(kind) &&
                QString::fromStdString(nbx::NBXDatabase::databaseName(kind)) == name)
                return kind;
        return 0;
    }

    // What the sheet showed once the user filled its connection page and went on.
    struct Outcome {
        bool reachedCompare = false;
        std::vector<wizards::CompareItem> rows;
        QStringList log;
        bool sourcePageStill = false;
        // The read page waited for Next once the read was done.
        bool waitedForNext = false;
        // The sheet stayed on the read page after its Next.
        bool readPageStill = false;
        // The tables of the model read from the database, in lower case, and its database kind.
        QStringList readTables;
        std::uint32_t readKind = 0;
        // How wide the sheet must be at the end, and what each page asks.
        int minimumWidth = 0;
        QStringList widePages;
        // The explorer trees were held while the sheet ran.
        bool treesHeld = false;
    };

    // The tables below the model's root, by name in lower case, sorted.
    static QStringList tablesOf(opf::model* model) {
        QStringList names;
        if (model == nullptr) return names;
        std::vector<opf::object*> tables;
        opf::children_by_type(model->as_object(), tables, nbx::meta_type::table);
        for (const opf::object* t : tables) names << QString::fromStdString(opf::object_name(t)).toLower();
        names.sort();
        return names;
    }

    // The database kind chosen on the connection page; empty: the one it offers.
    QString chosenDatabase;
    // Answers the dialogs the sheet shows after it opens (the read page's question), in order.
    std::vector<Answer> answersInSheet;

    // Works the objects page before its Next; none: as it opens.
    std::function<void(wizards::DatabaseInstanceFiltersPage&)> instances;
    // Checks "&Auto Advance" before the read page's Next.
    bool autoAdvanceNextTime = false;

    // Typed after the connection string in the server box.
    std::string typedAfterLocation;

    // `refused`: the connection is refused, and the message saying so is answered.
    // `filters` sets the filters page before the read.
    Outcome compareWithDatabase(const std::string& user, const std::string& password, const QString& shot,
                                bool refused = false, std::function<void(wizards::DatabaseFiltersPage&)> filters = {}) {
        Outcome outcome;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::DatabaseCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            // The explorer trees follow nothing the sheet does to the model until it is done.
            outcome.treesHeld = frame().treesBusy();
            wizards::DatabaseSourcePage* page = sheet->sourcePage();
            EXPECT_EQ(page->databaseCombo()->currentText(), GetParam().database);
            if (!chosenDatabase.isEmpty()) {
                const int at = page->databaseCombo()->findText(chosenDatabase);
                EXPECT_GE(at, 0) << chosenDatabase.toStdString();
                page->databaseCombo()->setCurrentIndex(at);
            }
            page->serverCombo()->setEditText(QString::fromStdString(GetParam().connection() + typedAfterLocation));
            page->userEdit()->setText(QString::fromStdString(user));
            page->passwordEdit()->setText(QString::fromStdString(password));
            page->savePasswordCheck()->setChecked(false);
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            if (sheet->currentPage() == sheet->filtersPage()) {
                if (filters) filters(*sheet->filtersPage());
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            if (sheet->currentPage() == sheet->instancesPage()) {
                if (instances) instances(*sheet->instancesPage());
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            // The read ends on its page with Next, unless "&Auto Advance" goes on by itself.
            for (int waited = 0; waited < 1500 && sheet->currentPage() == sheet->readPage() &&
                                 (sheet->readPage()->running() || !sheet->nextButton()->isEnabled());
                 ++waited)
                QTest::qWait(20);
            outcome.waitedForNext = sheet->currentPage() == sheet->readPage() && sheet->nextButton()->isEnabled();
            if (outcome.waitedForNext) {
                if (autoAdvanceNextTime)
                    QTest::mouseClick(sheet->readPage()->autoAdvanceCheck(), Qt::LeftButton, {},
                                      QPoint(8, sheet->readPage()->autoAdvanceCheck()->height() / 2));
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            }
            for (int i = 0; i < sheet->readPage()->runLog()->lines()->count(); ++i)
                outcome.log << sheet->readPage()->runLog()->lines()->item(i)->text();
            outcome.sourcePageStill = sheet->currentPage() == sheet->sourcePage();
            outcome.readPageStill = sheet->currentPage() == sheet->readPage();
            outcome.readTables = tablesOf(sheet->targetModel());
            if (sheet->targetModel() != nullptr) outcome.readKind = nbx::NBXModel::databaseType(sheet->targetModel());
            outcome.reachedCompare = sheet->currentPage() == sheet->comparePage();
            if (outcome.reachedCompare) outcome.rows = sheet->comparePage()->items();
            // Filled with what was read, the sheet still fits the width it first opens at.
            outcome.minimumWidth = sheet->minimumSizeHint().width();
            for (const wizards::WizardPage* p : sheet->findChildren<wizards::WizardPage*>())
                outcome.widePages << p->caption() + ": " + QString::number(p->minimumSizeHint().width());
            QTest::qWait(50);
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + shot + ".png"));
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        });
        for (const Answer& answer : answersInSheet) answerNext(answer);
        if (refused) answerNext(clickMessageButton(QMessageBox::Ok));
        frame().commands().updateStates();
        EXPECT_TRUE(frame().commands().run(shell::command::compareWithDatabase));
        return outcome;
    }
};

QString describe(const std::vector<wizards::CompareItem>& rows) {
    QStringList lines;
    for (const wizards::CompareItem& r : rows) lines << r.sourceText + " | " + r.targetText;
    return lines.join("\n");
}

TEST_P(ProgramDatabaseCompareTest, AModelShowsNoDifferenceFromItsDatabaseThenExactlyTheColumnAddedBySql) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    const std::string name = GetParam().name;

    // The first read waits for Next; "&Auto Advance" checked there, the next read goes on by itself.
    autoAdvanceNextTime = true;
    const Outcome same =
        compareWithDatabase(GetParam().user, "", "program-database-compare-same-" + QString(name.c_str()));
    ASSERT_TRUE(same.reachedCompare) << same.log.join("\n").toStdString() << messages().join("\n").toStdString();
    EXPECT_TRUE(same.rows.empty()) << describe(same.rows).toStdString();
    EXPECT_TRUE(same.waitedForNext);
    EXPECT_LE(same.minimumWidth, 800) << same.widePages.join("\n").toStdString();
    EXPECT_TRUE(same.treesHeld);
    EXPECT_FALSE(frame().treesBusy()) << "let go once the sheet is done";
    autoAdvanceNextTime = false;

    std::string errors;
    ASSERT_TRUE(GetParam().sql("alter table orders add column shipped_on date;", errors)) << errors;
    const Outcome changed =
        compareWithDatabase(GetParam().user, "", "program-database-compare-column-" + QString(name.c_str()));
    ASSERT_TRUE(changed.reachedCompare) << changed.log.join("\n").toStdString();
    EXPECT_FALSE(changed.waitedForNext) << "went on to the compare by itself";
    // One object differs, the column the database alone holds; the table
    // holding it differs only by what the column changes of it.
    std::vector<wizards::CompareItem> oneSided;
    int groups = 0;  // the tables' below the models and the columns' below the table
    for (const wizards::CompareItem& row : changed.rows) {
        if (row.kind == wizards::CompareItemKind::SourceOnly || row.kind == wizards::CompareItemKind::TargetOnly) {
            oneSided.push_back(row);
        } else if (row.kind == wizards::CompareItemKind::TypeGroup) {
            EXPECT_EQ(row.type, ++groups == 1 ? nbx::meta_type::table : nbx::meta_type::column)
                << describe(changed.rows).toStdString();
        } else {
            EXPECT_TRUE(row.sourceText.toLower() == "orders" || row.sourceText.startsWith("Generation Order : "))
                << describe(changed.rows).toStdString();
        }
    }
    ASSERT_EQ(oneSided.size(), 1u) << describe(changed.rows).toStdString();
    EXPECT_EQ(groups, 2) << describe(changed.rows).toStdString();
    EXPECT_EQ(oneSided.front().kind, wizards::CompareItemKind::TargetOnly);
    EXPECT_EQ(oneSided.front().targetText.toLower(), "shipped_on");

    // Tables not read are not compared either: the model's tables are no
    // difference, and neither is the column only the database holds.
    const Outcome tablesLeftOut =
        compareWithDatabase(GetParam().user, "", "program-database-compare-no-tables-" + QString(name.c_str()), false,
                            [](wizards::DatabaseFiltersPage& page) {
                                QTreeWidgetItem* tables = page.typeTree()->itemAt({"Table"});
                                ASSERT_NE(tables, nullptr);
                                tables->setCheckState(0, Qt::Unchecked);
                            });
    ASSERT_TRUE(tablesLeftOut.reachedCompare) << tablesLeftOut.log.join("\n").toStdString();
    EXPECT_TRUE(tablesLeftOut.rows.empty()) << describe(tablesLeftOut.rows).toStdString();
}

// "CUST%" typed as the tables' name pattern: only the tables it matches are
// read and compared, on both sides; the model's other tables are no
// difference, nor what the database alone holds under another name.
TEST_P(ProgramDatabaseCompareTest, ATableNamePatternKeepsTheCompareToTheTablesItMatches) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    std::string errors;
    ASSERT_TRUE(
        GetParam().sql("create table customer_notes (note_id integer primary key);\n"
                       "create table shipments (shipment_id integer primary key);\n"
                       "alter table orders add column shipped_on date;",
                       errors))
        << errors;
    const auto pattern = [](const QString& text) {
        return [text](wizards::DatabaseFiltersPage& page) {
            QTreeWidgetItem* tables = page.typeTree()->itemAt({"Table"});
            ASSERT_NE(tables, nullptr);
            tables->setText(1, text);  // as the cell's editor commits it
        };
    };
    // The tables and the column one side alone holds (what a new table holds is left aside).
    const auto oneSided = [](const Outcome& outcome) {
        const QStringList watched{"customer", "orders", "customer_notes", "shipments", "shipped_on"};
        QStringList names;
        for (const wizards::CompareItem& row : outcome.rows) {
            if (row.kind == wizards::CompareItemKind::TargetOnly && watched.contains(row.targetText.toLower()))
                names << row.targetText.toLower();
            else if (row.kind == wizards::CompareItemKind::SourceOnly && watched.contains(row.sourceText.toLower()))
                names << "model:" + row.sourceText.toLower();
        }
        names.sort();
        return names;
    };
    const std::string name = GetParam().name;
    struct Case {
        QString typed;
        QStringList expected;  // what one side alone holds
    };
    const std::vector<Case> cases = {
        {"", {"customer_notes", "shipments", "shipped_on"}},
        {"CUST%", {"customer_notes"}},
        {" ship%, CUSTOMER", {"shipments"}},
        {"cust_mer", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const Outcome outcome = compareWithDatabase(GetParam().user, "",
                                                    "program-database-compare-names-" + QString(name.c_str()) + "-" +
                                                        QString(c.typed).remove(QRegularExpression("[^A-Za-z_]")),
                                                    false, pattern(c.typed));
        ASSERT_TRUE(outcome.reachedCompare) << outcome.log.join("\n").toStdString();
        EXPECT_EQ(oneSided(outcome), c.expected) << describe(outcome.rows).toStdString();
        // The pattern is the default filter's now, one pair for the tables.
        const opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(currentModel());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->has_local_property(662), !c.typed.isEmpty());
    }
}

// The filters page lists the types the connected kind reads, and the first
// Next keeps the page's choices as the model's default Database Compare
// Filter, one undoable change.
TEST_P(ProgramDatabaseCompareTest, TheFirstCompareKeepsItsChoicesAsTheModelsDefaultFilter) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    ASSERT_EQ(nbx::NBXModel::defaultDatabaseCompareFilter(currentModel()), nullptr);
    QStringList offered;
    const Outcome first =
        compareWithDatabase(GetParam().user, "", "program-database-compare-filters-" + QString(GetParam().name), false,
                            [&](wizards::DatabaseFiltersPage& page) {
                                for (int i = 0; i < page.typeTree()->topLevelItemCount(); ++i)
                                    offered << page.typeTree()->topLevelItem(i)->text(0);
                            });
    ASSERT_TRUE(first.reachedCompare) << first.log.join("\n").toStdString();
    EXPECT_TRUE(offered.contains("Table")) << offered.join(", ").toStdString();
    // Rules are PostgreSQL's alone.
    const std::uint32_t kind = kindNamed(GetParam().database);
    const bool rules = std::string(GetParam().name) == "PostgreSQL";
    bool listsRules = false;
    for (const wizards::ReadableType& t : wizards::readableTypes(kind, 0))
        listsRules = listsRules || t.type == nbx::meta_type::pgsql_rule;
    EXPECT_EQ(listsRules, rules);
    opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(currentModel());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(lastUndoName(), "Save Database Compare Filter");
}

// A user name and a password holding ";", "=" and braces reach the server
// whole: none of it becomes an attribute of the connection string. The
// MariaDB driver reads a braced user name; the PostgreSQL driver takes the
// braces as part of the name, so there the login is refused for that whole
// name, never read as a shorter name and further attributes.
TEST_P(ProgramDatabaseCompareTest, AUserAndPasswordWithSemicolonsAndBracesConnectAsThemselves) {
    const bool driverReadsBracedUser = std::string(GetParam().name) != "PostgreSQL";
    const std::string user = "qm;odd}user";
    const std::string password = "p;w}d=x{";
    const auto made = std::string(GetParam().name) == "PostgreSQL"
                          ? postgres().run_sql("create role \"" + user + "\" login password '" + password + "';")
                          : mariadb().run_sql("create user '" + user + "'@'localhost' identified by '" + password +
                                              "';\ngrant all on compared.* to '" + user + "'@'localhost';");
    ASSERT_TRUE(made.ok()) << made.errors;
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    const Outcome outcome = compareWithDatabase(
        user, password, "program-database-compare-odd-user-" + QString(GetParam().name), !driverReadsBracedUser);
    if (std::string(GetParam().name) == "PostgreSQL")
        (void)postgres().run_sql("drop owned by \"" + user + "\"; drop role \"" + user + "\";");
    else
        (void)mariadb().run_sql("drop user '" + user + "'@'localhost';");
    EXPECT_EQ(outcome.reachedCompare, driverReadsBracedUser)
        << outcome.log.join("\n").toStdString() << messages().join("\n").toStdString();
    if (!driverReadsBracedUser) {
        EXPECT_TRUE(outcome.sourcePageStill);
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_TRUE(messages().back().contains("\"{qm;odd}}user}\"")) << messages().back().toStdString();
    }
    for (const QString& shown : messages()) EXPECT_FALSE(shown.contains("p;w}d")) << shown.toStdString();
    EXPECT_FALSE(outcome.log.join("\n").contains("p;w}d"));
}

TEST_P(ProgramDatabaseCompareTest, AWrongPasswordSaysSoAndReadsNothing) {
    std::string why;
    ASSERT_TRUE(GetParam().passwordUser(why)) << why;
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    const Outcome refused = compareWithDatabase("qm_guarded", "wrong one",
                                                "program-database-compare-refused-" + QString(GetParam().name), true);
    EXPECT_TRUE(refused.sourcePageStill);
    EXPECT_FALSE(refused.reachedCompare);
    EXPECT_TRUE(refused.log.isEmpty()) << refused.log.join("\n").toStdString();
    const QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith("Database Connection Error: ")) << shown.join("\n").toStdString();
    // The password typed goes nowhere the user can read it.
    EXPECT_FALSE(shown.back().contains("wrong one"));
    // A refused connection is not offered again.
    const std::uint32_t kind = kindNamed(GetParam().database);
    for (const shell::ConnectionEntry& saved : shell::SavedConnections::load(kind))
        EXPECT_NE(saved.userName, "qm_guarded");

    // The right one connects, and the database reads with no difference.
    const Outcome accepted =
        compareWithDatabase("qm_guarded", "right one", "program-database-compare-accepted-" + QString(GetParam().name));
    EXPECT_TRUE(accepted.reachedCompare) << accepted.log.join("\n").toStdString();
    // Offered first next time, without the password "&Save Password" did not keep.
    const std::vector<shell::ConnectionEntry> saved = shell::SavedConnections::load(kind);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().userName, "qm_guarded");
    EXPECT_EQ(saved.front().location, QString::fromStdString(GetParam().connection()));
    EXPECT_TRUE(saved.front().password.isEmpty());

    // A password typed into the connection string itself connects, and is
    // neither kept with the saved connection nor written to the run's log.
    typedAfterLocation = ";PWD={right one}";
    const Outcome typedIn = compareWithDatabase(
        "qm_guarded", "", "program-database-compare-password-in-string-" + QString(GetParam().name));
    EXPECT_TRUE(typedIn.reachedCompare) << typedIn.log.join("\n").toStdString();
    EXPECT_FALSE(typedIn.log.join("\n").contains("right one")) << typedIn.log.join("\n").toStdString();
    const std::vector<shell::ConnectionEntry> kept = shell::SavedConnections::load(kind);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().location, QString::fromStdString(GetParam().connection()));
    EXPECT_TRUE(kept.front().password.isEmpty());
}

// "Database Objects" lists the tables the database holds by owner; with
// only CUSTOMER picked, the column the database added to ORDERS is no
// difference, CUSTOMER's is; the pick is kept in the model's default filter
// and shown checked the next time.
TEST_P(ProgramDatabaseCompareTest, OnlyTheTablesPickedByNameAreComparedAndThePickIsKept) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    std::string errors;
    ASSERT_TRUE(
        GetParam().sql("alter table orders add column shipped_on date;\n"
                       "alter table customer add column rating integer;",
                       errors))
        << errors;
    // The instance rows below the type, by their names.
    auto instanceRows = [](QTreeWidgetItem* type) {
        std::map<QString, QTreeWidgetItem*> rows;
        for (int g = 0; g < type->childCount(); ++g) {
            QTreeWidgetItem* group = type->child(g);
            if (group->childCount() == 0) rows[group->text(0).toLower()] = group;
            for (int c = 0; c < group->childCount(); ++c) rows[group->child(c)->text(0).toLower()] = group->child(c);
        }
        return rows;
    };
    QStringList listed;
    instances = [&](wizards::DatabaseInstanceFiltersPage& page) {
        wizards::CnubixDatabaseInstancesTree& tree = *page.tree();
        QTreeWidgetItem* tables = tree.typeItem(nbx::meta_type::table);
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(tables->checkState(0), Qt::Checked);
        tables->setExpanded(true);
        auto rows = instanceRows(tables);
        for (const auto& [text, item] : rows) listed << text;
        ASSERT_TRUE(rows.count("customer") == 1 && rows.count("orders") == 1) << listed.join(", ").toStdString();
        // Nothing picked before: the checked type keeps all its tables.
        EXPECT_EQ(rows["customer"]->checkState(0), Qt::Checked);
        EXPECT_EQ(rows["orders"]->checkState(0), Qt::Checked);
        EXPECT_EQ(tables->checkState(0), Qt::Checked);
        qm::shell::testing::toggleTreeItem(&tree, tables);  // the whole type off
        qm::shell::testing::toggleTreeItem(&tree, rows["customer"]);
        EXPECT_EQ(rows["customer"]->checkState(0), Qt::Checked);
        EXPECT_EQ(tables->checkState(0), Qt::PartiallyChecked);
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(page.window()->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) +
                                               "/program-database-compare-objects-" + GetParam().name + ".png"));
    };
    const Outcome picked =
        compareWithDatabase(GetParam().user, "", "program-database-compare-picked-" + QString(GetParam().name));
    ASSERT_TRUE(picked.reachedCompare) << picked.log.join("\n").toStdString();
    QStringList oneSided;
    for (const wizards::CompareItem& row : picked.rows)
        if (row.kind == wizards::CompareItemKind::TargetOnly || row.kind == wizards::CompareItemKind::SourceOnly)
            oneSided << (row.targetPlaceholder ? row.sourceText : row.targetText).toLower();
    EXPECT_EQ(oneSided, QStringList{"rating"}) << describe(picked.rows).toStdString();
    EXPECT_EQ(picked.readTables, QStringList{"customer"}) << "a table not picked is not read";
    const opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(currentModel());
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->read_property(822)) << "the pick is the filter's";

    // The next time the pick shows checked.
    Qt::CheckState customerAgain = Qt::Unchecked, ordersAgain = Qt::Checked;
    instances = [&](wizards::DatabaseInstanceFiltersPage& page) {
        QTreeWidgetItem* tables = page.tree()->typeItem(nbx::meta_type::table);
        ASSERT_NE(tables, nullptr);
        tables->setExpanded(true);
        auto rows = instanceRows(tables);
        ASSERT_TRUE(rows.count("customer") == 1 && rows.count("orders") == 1);
        customerAgain = rows["customer"]->checkState(0);
        ordersAgain = rows["orders"]->checkState(0);
    };
    const Outcome again =
        compareWithDatabase(GetParam().user, "", "program-database-compare-picked-again-" + QString(GetParam().name));
    EXPECT_TRUE(again.reachedCompare);
    EXPECT_EQ(customerAgain, Qt::Checked);
    EXPECT_EQ(ordersAgain, Qt::Unchecked);
    instances = {};
}

// After the compare the sheet goes on to the alter script: the column only
// the database holds, deleted from the database's side of the compare, is
// dropped by the script of the "Generate Schema" page, and once the server
// ran that script the database shows no difference from the model.
TEST_P(ProgramDatabaseCompareTest, TheCompareGoesOnToTheAlterScriptThatBringsTheDatabaseInLine) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    std::string errors;
    ASSERT_TRUE(GetParam().sql("alter table orders add column shipped_on date;", errors)) << errors;
    QByteArray script;
    QStringList pages;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::DatabaseCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr);
        if (sheet == nullptr) return dialog.result();
        fillConnection(*sheet);
        // Connection, filters, objects, then the read with its Next.
        for (int step = 0; step < 3 && sheet->currentPage() != sheet->readPage(); ++step)
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return sheet->engine() != nullptr && sheet->nextButton()->isEnabled(); }, 30000));
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->currentPage(), sheet->comparePage());
        wizards::ModelComparePage& compare = *sheet->comparePage();
        EXPECT_TRUE(sheet->nextButton()->isVisible()) << "the compare goes on to the script";
        EXPECT_FALSE(sheet->nextButton()->isEnabled()) << "nothing moved into the database's model yet";
        EXPECT_TRUE(sheet->finishButton()->isVisible());
        EXPECT_EQ(compare.sourceTree()->headerItem()->text(0).left(13), "Source Model ");
        EXPECT_TRUE(compare.targetTree()->headerItem()->text(0).startsWith(GetParam().database))
            << compare.targetTree()->headerItem()->text(0).toStdString();
        QTreeWidgetItem* column = nullptr;
        const std::function<void(QTreeWidgetItem*)> find = [&](QTreeWidgetItem* item) {
            item->setExpanded(true);
            if (item->text(0).toLower() == "shipped_on") column = item;
            for (int c = 0; c < item->childCount() && column == nullptr; ++c) find(item->child(c));
        };
        for (int at = 0; at < compare.targetTree()->topLevelItemCount() && column == nullptr; ++at)
            find(compare.targetTree()->topLevelItem(at));
        EXPECT_NE(column, nullptr) << "the database's new column";
        if (column != nullptr) {
            compare.targetTree()->scrollToItem(column);
            QTest::mouseClick(compare.targetTree()->viewport(), Qt::LeftButton, {},
                              compare.targetTree()->visualItemRect(column).center());
            QTest::mouseClick(compare.findChild<QAbstractButton*>("deleteDifference"), Qt::LeftButton);
        }
        EXPECT_TRUE(compare.items().empty()) << describe(compare.items()).toStdString();
        EXPECT_TRUE(sheet->nextButton()->isEnabled()) << "the database's model was changed";
        // The options, the run, the script.
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        pages << sheet->currentPage()->caption();
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        pages << sheet->currentPage()->caption();
        auto* run = dynamic_cast<tools::ScriptProgressPage*>(sheet->currentPage());
        EXPECT_NE(run, nullptr);
        if (run != nullptr) {
            QApplication::processEvents();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !run->running() && sheet->nextButton()->isEnabled(); }, 30000))
                << run->runLog()->lines()->count();
        }
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        pages << sheet->currentPage()->caption();
        if (auto* shown = dynamic_cast<tools::SchemaGeneratePage*>(sheet->currentPage())) {
            script = shown->editor()->script();
            QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
            EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-database-compare-script-" +
                                           GetParam().name + ".png"));
        }
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithDatabase));
    EXPECT_EQ(pages, (QStringList{"Schema Generation Options", "Schema Script Generating...", "Generate Schema"}));
    ASSERT_TRUE(QString::fromUtf8(script).contains("shipped_on", Qt::CaseInsensitive)) << script.toStdString();
    EXPECT_TRUE(QString::fromUtf8(script).contains("drop", Qt::CaseInsensitive)) << script.toStdString();
    ASSERT_TRUE(GetParam().sql(script.toStdString(), errors)) << errors << "\n" << script.toStdString();
    // The database is the model's again.
    const Outcome after =
        compareWithDatabase(GetParam().user, "", "program-database-compare-after-script-" + QString(GetParam().name));
    ASSERT_TRUE(after.reachedCompare) << after.log.join("\n").toStdString();
    EXPECT_TRUE(after.rows.empty()) << describe(after.rows).toStdString();
}

TEST_P(ProgramDatabaseCompareTest, CancelDuringTheReadKeepsNothingAndBackPassesOverTheRead) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    QStringList cancelledLog;
    bool stayed = false, backOnly = false, nothingKept = false, readAgain = false, backPassedOver = false;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::DatabaseCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr);
        if (sheet == nullptr) return dialog.result();
        fillConnection(*sheet);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->currentPage(), sheet->filtersPage());
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->currentPage(), sheet->instancesPage());
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // Cancel twice while the reader runs: the read stops at its next step, once.
        QTimer::singleShot(0, sheet, [sheet] { sheet->reject(); });
        QTimer::singleShot(0, sheet, [sheet] { sheet->reject(); });
        for (int waited = 0; waited < 1500 && sheet->readPage()->running(); ++waited) QTest::qWait(20);
        QTest::qWait(20);
        QListWidget* lines = sheet->readPage()->runLog()->lines();
        for (int i = 0; i < lines->count(); ++i) cancelledLog << lines->item(i)->text();
        stayed = sheet->currentPage() == sheet->readPage() && sheet->isVisible();
        backOnly =
            sheet->backButton()->isEnabled() && !sheet->nextButton()->isEnabled() && sheet->cancelButton()->isEnabled();
        nothingKept = sheet->targetModel() == nullptr && sheet->engine() == nullptr;
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-database-compare-cancelled-" +
                                       GetParam().name + ".png"));
        // Back, and Next again: a new read, and its Next reaches the compare page.
        QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->currentPage(), sheet->filtersPage()) << "the objects page is passed over";
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        for (int waited = 0; waited < 1500 && !sheet->nextButton()->isEnabled(); ++waited) QTest::qWait(20);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        readAgain = sheet->currentPage() == sheet->comparePage() && sheet->targetModel() != nullptr;
        // Back from the compare page goes past the read to the filters.
        QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
        backPassedOver = sheet->currentPage() == sheet->filtersPage() && !sheet->readPage()->running();
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithDatabase));
    EXPECT_EQ(cancelledLog.count("CANCELING...."), 1) << cancelledLog.join("\n").toStdString();
    EXPECT_TRUE(cancelledLog.contains("CANCELED....")) << cancelledLog.join("\n").toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(backOnly);
    EXPECT_TRUE(nothingKept);
    EXPECT_TRUE(readAgain);
    EXPECT_TRUE(backPassedOver);
}

// The reader asks the server only for what was picked by name: a bare name
// is of the connection's default owner, "OWNER.*" takes the whole owner, an
// empty list nothing; a name holding a quote is a name like any other; past
// a few names the owner is read once and only the picked tables are kept.
TEST_P(ProgramDatabaseCompareTest, TheReaderReadsOnlyTheTablesPickedByName) {
    start();
    const Family& f = GetParam();
    const std::string owner = std::string(f.name) == "PostgreSQL" ? "public" : "compared";
    std::string errors;
    ASSERT_TRUE(
        f.sql("create table shipments (shipment_id integer primary key);\n"
              "create view customer_names as select name from customer;",
              errors))
        << errors;
    const bool sequences = std::string(f.name) == "PostgreSQL";
    if (sequences) {
        ASSERT_TRUE(f.sql("create sequence audit_seq; create sequence other_seq;", errors)) << errors;
    }
    std::vector<std::string> many;
    for (int n = 0; n < 80; ++n) many.push_back("absent_" + std::to_string(n));
    many.push_back(owner + ".orders");
    struct Case {
        const char* what;
        std::map<std::uint32_t, std::vector<std::string>> picked;
        QStringList tables;
        int views;
        int sequences = -1;  // of a family that reads them; -1: not looked at
    };
    const std::vector<Case> cases = {
        {"nothing picked: all", {}, {"customer", "orders", "shipments"}, 1, 2},
        {"a bare name", {{nbx::meta_type::table, {"customer"}}}, {"customer"}, 1},
        // The view reads from CUSTOMER: where CUSTOMER is not read, no view is picked either.
        {"a qualified name",
         {{nbx::meta_type::table, {owner + ".shipments"}}, {nbx::meta_type::view, {}}},
         {"shipments"},
         0},
        {"the whole owner", {{nbx::meta_type::table, {owner + ".*"}}}, {"customer", "orders", "shipments"}, 1},
        {"none of the type", {{nbx::meta_type::table, {}}, {nbx::meta_type::view, {}}}, {}, 0},
        {"another owner's", {{nbx::meta_type::table, {"elsewhere.customer"}}, {nbx::meta_type::view, {}}}, {}, 0},
        {"a quote in a name",
         {{nbx::meta_type::table, {"x' or 'a'='a", "orders"}}, {nbx::meta_type::view, {}}},
         {"orders"},
         0},
        {"many names", {{nbx::meta_type::table, many}, {nbx::meta_type::view, {}}}, {"orders"}, 0},
        {"a view picked", {{nbx::meta_type::view, {"customer_names"}}}, {"customer", "orders", "shipments"}, 1},
        {"a sequence picked", {{nbx::meta_type::sequence, {"audit_seq"}}}, {"customer", "orders", "shipments"}, 1, 1},
    };
    const std::uint32_t kind = kindNamed(f.database);
    dbf::database* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made));
    const std::unique_ptr<dbf::database> connection(made);
    ASSERT_TRUE(connection->connect(f.user, "", f.connection(), "", -1)) << connection->last_error();
    dbf::reverse_engineer* reader_made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, connection.get(), reader_made));
    const std::unique_ptr<dbf::reverse_engineer> reader(reader_made);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::model* model = wizards::newModelOfKind(kind);
        ASSERT_NE(model, nullptr);
        wizards::RunLog log;
        wizards::WindowReverseContext context(model, wizards::defaultReadSelection(), {}, log);
        context.restrictInstances(c.picked);
        reader->reset();
        reader->set_context(&context);
        EXPECT_TRUE(reader->do_reverse_engineer());
        reader->set_context(nullptr);
        EXPECT_EQ(tablesOf(model), c.tables);
        std::vector<opf::object*> views;
        opf::children_by_type(model->as_object(), views, nbx::meta_type::view);
        EXPECT_EQ(static_cast<int>(views.size()), c.views);
        if (sequences && c.sequences >= 0) {
            std::vector<opf::object*> read;
            opf::children_by_type(model->as_object(), read, nbx::meta_type::pgsql_sequence);
            EXPECT_EQ(static_cast<int>(read.size()), c.sequences);
        }
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_TRUE(opf::framework::instance().delete_object(model->as_object()));
    }
}

// A database of another kind than the model's: Next on the read page asks
// whether the model read is converted to the model's kind. No stays on the
// page with both models as they were; Yes converts it in "Change Current
// Database" and goes on to the compare.
TEST_P(ProgramDatabaseCompareTest, ADatabaseOfAnotherKindIsConvertedToTheModelsKindWhenTheUserSaysYes) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    const Family& f = GetParam();
    const QString other = std::string(f.name) == "PostgreSQL" ? "PostgreSQL 12" : "MySQL 5.7";
    const std::uint32_t modelKind = kindNamed(f.database);
    const std::uint32_t otherKind = kindNamed(other);
    ASSERT_NE(otherKind, 0u);
    const QString question =
        "Database Model type is different than current model. Database Model will be converted to " +
        QString(f.database);
    struct Case {
        const char* what;
        int answer;
        bool reachesCompare;
        std::uint32_t readKind;
    };
    const std::vector<Case> cases = {
        {"No keeps the page", QMessageBox::No, false, otherKind},
        {"Yes converts and compares", QMessageBox::Yes, true, modelKind},
    };
    chosenDatabase = other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto asked = messages().count(question);
        answersInSheet = {clickMessageButton(c.answer)};
        const Outcome outcome = compareWithDatabase(
            f.user, "", QString("program-database-compare-kind-") + f.name + (c.reachesCompare ? "-yes" : "-no"));
        EXPECT_EQ(messages().count(question), asked + 1) << messages().join("\n").toStdString();
        EXPECT_EQ(outcome.reachedCompare, c.reachesCompare) << outcome.log.join("\n").toStdString();
        EXPECT_EQ(outcome.readPageStill, !c.reachesCompare);
        EXPECT_EQ(outcome.readKind, c.readKind);
        EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), modelKind) << "the model keeps its kind";
    }
    chosenDatabase.clear();
    answersInSheet.clear();
    // The same kind as the model's asks nothing.
    const auto askedBefore = messages().count(question);
    const Outcome same = compareWithDatabase(f.user, "", QString("program-database-compare-kind-same-") + f.name);
    EXPECT_TRUE(same.reachedCompare);
    EXPECT_EQ(messages().count(question), askedBefore);
}

// The owner restriction of the filters page, on the family whose owners are schemas.
class ProgramDatabaseOwnerTest : public ProgramDatabaseCompareTest {};

// Checks only the owner of that name, restricting the read to it; none: no restriction.
std::function<void(wizards::DatabaseFiltersPage&)> restrictTo(const QString& name) {
    return [name](wizards::DatabaseFiltersPage& page) {
        page.restrictOwnersCheck()->setChecked(!name.isEmpty());
        for (int i = 0; i < page.ownerList()->count(); ++i)
            page.ownerList()->item(i)->setCheckState(page.ownerList()->item(i)->text() == name ? Qt::Checked
                                                                                               : Qt::Unchecked);
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(page.window()->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) +
                                               "/program-database-compare-filters-" +
                                               (name.isEmpty() ? QString("all") : name) + ".png"));
    };
}

TEST_P(ProgramDatabaseOwnerTest, ATableOfAnotherSchemaShowsOnlyWhenTheReadIsNotRestrictedToTheModelsSchema) {
    ASSERT_NO_FATAL_FAILURE(startOnModelOfDatabase());
    std::string errors;
    ASSERT_TRUE(GetParam().sql("create schema other; create table other.elsewhere (id integer);", errors)) << errors;

    const Outcome restricted =
        compareWithDatabase(GetParam().user, "", "program-database-compare-restricted", false, restrictTo("public"));
    ASSERT_TRUE(restricted.reachedCompare) << restricted.log.join("\n").toStdString();
    EXPECT_TRUE(restricted.rows.empty()) << describe(restricted.rows).toStdString();
    // The restriction is the model's default filter's now, and the next compare starts from it.
    const opf::object* kept = nbx::NBXModel::defaultDatabaseCompareFilter(currentModel());
    ASSERT_NE(kept, nullptr);
    bool restrictedAgain = false;
    QStringList checkedAgain;
    const Outcome again = compareWithDatabase(GetParam().user, "", "program-database-compare-restricted-again", false,
                                              [&](wizards::DatabaseFiltersPage& page) {
                                                  restrictedAgain = page.restrictOwnersCheck()->isChecked();
                                                  for (int i = 0; i < page.ownerList()->count(); ++i)
                                                      if (page.ownerList()->item(i)->checkState() == Qt::Checked)
                                                          checkedAgain << page.ownerList()->item(i)->text();
                                              });
    EXPECT_TRUE(again.reachedCompare);
    EXPECT_TRUE(restrictedAgain);
    EXPECT_EQ(checkedAgain, QStringList{"public"});

    const Outcome whole =
        compareWithDatabase(GetParam().user, "", "program-database-compare-unrestricted", false, restrictTo(""));
    ASSERT_TRUE(whole.reachedCompare) << whole.log.join("\n").toStdString();
    QStringList databaseOnly;
    std::vector<std::uint32_t> groups;  // the type groups holding them
    for (const wizards::CompareItem& row : whole.rows)
        if (row.kind == wizards::CompareItemKind::TargetOnly)
            databaseOnly << row.targetText.toLower();
        else if (row.kind == wizards::CompareItemKind::TypeGroup)
            groups.push_back(row.type);
        else
            ADD_FAILURE() << describe(whole.rows).toStdString();
    EXPECT_EQ(groups, (std::vector<std::uint32_t>{nbx::meta_type::schema, nbx::meta_type::table}))
        << describe(whole.rows).toStdString();
    EXPECT_TRUE(databaseOnly.contains("elsewhere")) << databaseOnly.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Schemas, ProgramDatabaseOwnerTest, ::testing::Values(families().front()),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Families, ProgramDatabaseCompareTest, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::program
