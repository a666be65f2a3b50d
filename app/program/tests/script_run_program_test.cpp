// The Generate Schema page runs its script on the PostgreSQL and MariaDB
// servers the tests start, through the program's whole window: the first
// Execute asks for the connection, each statement's result is listed and
// marked on its line, the tables the sample's script makes are there on the
// server; a failed statement stops the run past it, a breakpoint holds it,
// Execute Next runs one statement, Restart starts over, Pause stops the
// worker after its statement and a wrong password connects nothing.

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "database_login.h"
#include "frame/command_ids.h"
#include "generate_database_sheet.h"
#include "generation_sheet_driving.h"
#include "relational_servers.h"
#include "schema_generate_page.h"
#include "script_connection_dialog.h"
#include "script_executor.h"
#include "sql_script_editor.h"

namespace qm::program {
namespace {

using tools::GenerateDatabaseSheet;
using tools::SchemaGeneratePage;

// One family's server as the script page reaches it.
struct RunFamily {
    const char* name;
    const char* sample;
    std::function<bool()> running;
    std::function<std::string()> whyNot;
    // The connection string of the test's database "scripted".
    std::function<std::string()> connection;
    const char* user;
    // Makes the database "scripted" anew; false with the reason.
    std::function<bool(std::string&)> freshDatabase;
    // Runs a query in "scripted"; its rows, one a line.
    std::function<std::string(const std::string&)> query;
    // The keys the sample's script makes, as `keysQuery` lists them.
    const char* keysQuery;
    const char* keys;
    // A statement that lasts long enough to be paused under.
    const char* slowStatement;
    // A routine whose body holds the statement delimiter.
    const char* routine;
};

void PrintTo(const RunFamily& f, std::ostream* out) { *out << f.name; }

std::vector<RunFamily> runFamilies() {
    using pages::relational_servers::mariadb;
    using pages::relational_servers::postgres;
    return {
        {"PostgreSQL", "orders-postgresql.nbx", [] { return postgres().running(); },
         [] { return postgres().why_not(); },
         [] { return "DRIVER={PostgreSQL Unicode};SERVERNAME=" + postgres().socket_folder() + ";DATABASE=scripted"; },
         "postgres",
         [](std::string& why) {
             (void)postgres().run_sql("drop database if exists scripted;");
             const auto made = postgres().run_sql("create database scripted;");
             why = made.errors;
             return made.ok();
         },
         [](const std::string& sql) { return postgres().run_sql_in("scripted", sql).output; },
         "SELECT conrelid::regclass || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = "
         "'public'::regnamespace ORDER BY 1;",
         "customer PRIMARY KEY (customer_id)\n"
         "orders FOREIGN KEY (customer_customer_id) REFERENCES customer(customer_id)\n"
         "orders PRIMARY KEY (order_id)\n"
         "product PRIMARY KEY (product_id)\n",
         "select pg_sleep(1);",
         "create function two() returns int as $$\nbegin\n  return 2;\nend;\n$$ language plpgsql;\n"},
        {"MariaDB", "orders-mysql.nbx", [] { return mariadb().running(); }, [] { return mariadb().why_not(); },
         [] { return "DRIVER={MariaDB Unicode};SOCKET=" + mariadb().socket() + ";DATABASE=scripted"; }, "root",
         [](std::string& why) {
             const auto made = mariadb().run_sql("drop database if exists scripted; create database scripted;");
             why = made.errors;
             return made.ok();
         },
         [](const std::string& sql) { return mariadb().run_sql("use scripted;\n" + sql).output; },
         "SELECT TABLE_NAME, COLUMN_NAME, CONSTRAINT_NAME = 'PRIMARY', REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
         "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, "
         "COLUMN_NAME;",
         "CUSTOMER\tCUSTOMER_ID\t1\tNULL\tNULL\n"
         "ORDERS\tCUSTOMER_CUSTOMER_ID\t0\tCUSTOMER\tCUSTOMER_ID\n"
         "ORDERS\tORDER_ID\t1\tNULL\tNULL\n"
         "PRODUCT\tPRODUCT_ID\t1\tNULL\tNULL\n",
         "select sleep(1);",
         "DELIMITER //\nCREATE FUNCTION two() RETURNS INT DETERMINISTIC\nBEGIN\n  RETURN 2;\nEND\n//\nDELIMITER ;\n"},
    };
}

QStringList resultRows(const SchemaGeneratePage& page) {
    QStringList rows;
    for (int i = 0; i < page.results()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = page.results()->topLevelItem(i);
        rows << row->text(0) + " | " + row->text(1);
    }
    return rows;
}

// The lines that carry the mark, in order.
std::vector<int> markedLines(const SchemaGeneratePage& page, int mark) {
    std::vector<int> lines;
    QsciScintilla* text = page.editor()->editor();
    for (int line = text->markerFindNext(0, 1U << mark); line >= 0; line = text->markerFindNext(line + 1, 1U << mark))
        lines.push_back(line);
    return lines;
}

class ScriptRunTest : public GenerationSheetTest, public ::testing::WithParamInterface<RunFamily> {
protected:
    void SetUp() override {
        GenerationSheetTest::SetUp();
        const RunFamily& f = GetParam();
        if (!f.running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no " << f.name << " server: " << f.whyNot();
            GTEST_SKIP() << "no " << f.name << " server: " << f.whyNot();
        }
        std::string why;
        ASSERT_TRUE(f.freshDatabase(why)) << why;
    }

    // The sample's script generated and shown on the Generate Schema page, where `drive` works.
    void onSchemaPage(const std::function<void(GenerateDatabaseSheet&, SchemaGeneratePage&)>& drive) {
        start({examplePath(GetParam().sample)});
        runSheetCommand(shell::command::generateDatabase, [&](GenerateDatabaseSheet& sheet) {
            runSheetGeneration(sheet);
            ASSERT_TRUE(sheet.progressPage()->succeeded()) << runLogLines(sheet).join('\n').toStdString();
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
            ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
            QApplication::processEvents();
            drive(sheet, *sheet.schemaPage());
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
    }

    // The next dialog is the login: filled with the family's values and OK clicked.
    void answerLogin(const std::string& password = {}, const std::string& user = {}) {
        const RunFamily& f = GetParam();
        answerNext([&f, password, user](QDialog& dialog) {
            auto* login = dynamic_cast<tools::ScriptConnectionDialog*>(&dialog);
            EXPECT_NE(login, nullptr) << dialog.metaObject()->className();
            if (login == nullptr) return static_cast<int>(QDialog::Rejected);
            EXPECT_FALSE(login->login()->databaseCombo()->isEnabled()) << "the model's own kind";
            login->login()->serverCombo()->setEditText(QString::fromStdString(f.connection()));
            login->login()->userEdit()->setText(QString::fromStdString(user.empty() ? f.user : user));
            login->login()->passwordEdit()->setText(QString::fromStdString(password));
            QTest::mouseClick(login->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
            return login->result();
        });
    }

    static void typeScript(SchemaGeneratePage& page, const std::string& script) {
        page.editor()->setScript(QByteArray::fromStdString(script));
        page.executor()->setStartLine(0);
    }

    static bool trigger(SchemaGeneratePage& page, const char* tool) {
        QAction* action = page.tool(tool);
        EXPECT_NE(action, nullptr) << tool;
        if (action == nullptr || !action->isEnabled()) return false;
        action->trigger();
        return true;
    }

    static void waitForRun(SchemaGeneratePage& page) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page.executor()->running(); }, 60000));
        QApplication::processEvents();
    }
};

TEST_P(ScriptRunTest, TheSamplesScriptRunsFromTheEditorAndBuildsItsTablesOnTheServer) {
    const RunFamily& f = GetParam();
    onSchemaPage([&](GenerateDatabaseSheet& sheet, SchemaGeneratePage& page) {
        const int lines = page.editor()->lineCount();
        ASSERT_GT(lines, 3);
        EXPECT_EQ(page.executor()->startLine(), 0);
        EXPECT_EQ(markedLines(page, tools::mark::startLine), std::vector<int>{0});
        EXPECT_TRUE(page.tool("executeScript")->isEnabled());
        EXPECT_FALSE(page.tool("pauseScript")->isEnabled());
        answerLogin();
        ASSERT_TRUE(trigger(page, "executeScript"));
        EXPECT_TRUE(page.editor()->editor()->isReadOnly()) << "the lines stay as the statements were cut";
        waitForRun(page);
        saveSheetPicture(sheet, QString("script-run-") + f.name);
        const QStringList rows = resultRows(page);
        ASSERT_GT(rows.size(), 3);
        for (const QString& row : rows) EXPECT_TRUE(row.endsWith(" | Succeeded")) << row.toStdString();
        EXPECT_TRUE(rows.filter("CREATE TABLE", Qt::CaseInsensitive).size() >= 3) << rows.join('\n').toStdString();
        // Every listed statement's line is marked as run, none as failed.
        const std::vector<int> ran = markedLines(page, tools::mark::succeeded);
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(rows.size()));
        EXPECT_TRUE(markedLines(page, tools::mark::failed).empty());
        EXPECT_FALSE(page.editor()->editor()->isReadOnly());
        EXPECT_FALSE(page.tool("executeScript")->isEnabled()) << "the whole script has run";
        EXPECT_TRUE(page.tool("restartScript")->isEnabled());
        EXPECT_EQ(f.query(f.keysQuery), f.keys);

        // A double click on a row selects its statement's line.
        page.results()->setCurrentItem(page.results()->topLevelItem(1));
        page.executor()->goToResultLine();
        int line = -1;
        int index = 0;
        page.editor()->editor()->getCursorPosition(&line, &index);
        EXPECT_EQ(line, ran[1]);
        // Restart empties the list and the marks.
        ASSERT_TRUE(trigger(page, "restartScript"));
        EXPECT_EQ(page.results()->topLevelItemCount(), 0);
        EXPECT_TRUE(markedLines(page, tools::mark::succeeded).empty());
        EXPECT_TRUE(page.tool("executeScript")->isEnabled());
    });
}

struct StepCase {
    const char* name;
    // The script; "ROUTINE" stands for the family's routine, "SLOW" for its slow statement.
    const char* script;
    std::vector<int> breakpoints;
    bool onlyNext;
    std::vector<std::string> rows;  // the start of each "command | outcome"
    int startLineAfter;             // -1: where the family's routine leaves it
    std::vector<int> ran;
    std::vector<int> failed;
};

const StepCase kSteps[] = {
    {"AFailureStopsTheRunPastIt",
     "select 1;\nselect * from no_such_table;\nselect 2;\n",
     {},
     false,
     {"select 1 | Succeeded: 1 row returned", "select * from no_such_table | Failed: "},
     2,
     {0},
     {1}},
    {"ABreakpointHoldsTheRunBeforeItsStatement",
     "select 1;\n\nselect 2;\nselect 3;\n",
     {3},
     false,
     {"select 1 | Succeeded: 1 row returned", "select 2 | Succeeded: 1 row returned"},
     3,
     {0, 2},
     {}},
    {"ExecuteNextRunsOneStatement",
     "-- first\nselect 1;\nselect 2;\n",
     {},
     true,
     {"select 1 | Succeeded: 1 row returned"},
     2,
     {1},
     {}},
    {"ARoutineBodyIsOneStatement",
     "ROUTINE\nselect two();\n",
     {},
     false,
     {"", "select two() | Succeeded: 1 row returned"},
     -1,
     {},
     {}},
};

TEST_P(ScriptRunTest, EachStepListsItsResultsAndMovesTheStartLine) {
    const RunFamily& f = GetParam();
    onSchemaPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        bool connected = false;
        for (const StepCase& c : kSteps) {
            SCOPED_TRACE(c.name);
            std::string script = c.script;
            if (const std::size_t at = script.find("ROUTINE"); at != std::string::npos)
                script.replace(at, 7, f.routine);
            typeScript(page, script);
            for (int line : c.breakpoints) page.executor()->toggleBreakpoint(line);
            if (!connected) answerLogin();
            connected = true;
            ASSERT_TRUE(trigger(page, c.onlyNext ? "executeNext" : "executeScript"));
            waitForRun(page);
            const QStringList rows = resultRows(page);
            ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.rows.size())) << rows.join('\n').toStdString();
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                EXPECT_TRUE(rows[static_cast<qsizetype>(i)].startsWith(QString::fromStdString(c.rows[i])))
                    << rows[static_cast<qsizetype>(i)].toStdString();
            EXPECT_EQ(markedLines(page, tools::mark::failed), c.failed);
            if (c.startLineAfter >= 0) {
                EXPECT_EQ(page.executor()->startLine(), c.startLineAfter);
                EXPECT_EQ(markedLines(page, tools::mark::startLine), std::vector<int>{c.startLineAfter});
                EXPECT_EQ(markedLines(page, tools::mark::succeeded), c.ran);
            } else {
                EXPECT_EQ(markedLines(page, tools::mark::succeeded).size(), c.rows.size());
            }
            // "Execution Result" on a marked line finds its row.
            if (const std::vector<int> ran = markedLines(page, tools::mark::succeeded); !ran.empty()) {
                page.editor()->editor()->setCursorPosition(ran.back(), 0);
                page.results()->setCurrentItem(nullptr);
                page.executor()->selectResultOfCaretLine();
                ASSERT_NE(page.results()->currentItem(), nullptr);
                EXPECT_TRUE(rows.contains(page.results()->currentItem()->text(0) + " | " +
                                          page.results()->currentItem()->text(1)));
            }
            // Setting the start line before the results takes away theirs.
            page.editor()->editor()->setCursorPosition(0, 0);
            ASSERT_TRUE(trigger(page, "setStartLine"));
            EXPECT_EQ(page.results()->topLevelItemCount(), 0);
            EXPECT_TRUE(markedLines(page, tools::mark::succeeded).empty());
            EXPECT_TRUE(markedLines(page, tools::mark::failed).empty());
            page.editor()->editor()->markerDeleteAll(tools::mark::breakpoint);
        }
    });
}

TEST_P(ScriptRunTest, PauseStopsTheWorkerAfterItsStatementAndCancelJoinsIt) {
    const RunFamily& f = GetParam();
    onSchemaPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        typeScript(page, "select 1;\n" + std::string(f.slowStatement) + "\ncreate table after_pause (id int);\n");
        answerLogin();
        ASSERT_TRUE(trigger(page, "executeScript"));
        EXPECT_TRUE(page.tool("pauseScript")->isEnabled());
        EXPECT_FALSE(page.tool("executeScript")->isEnabled());
        EXPECT_FALSE(page.tool("restartScript")->isEnabled());
        // Paused once the first statement has run: while the slow one runs, or just before it starts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.results()->topLevelItemCount() > 0; }, 30000));
        ASSERT_TRUE(trigger(page, "pauseScript"));
        // Pause has joined the worker: every result it made is listed at once, the start line after them.
        EXPECT_FALSE(page.executor()->running());
        const qsizetype listed = resultRows(page).size();
        EXPECT_TRUE(listed == 1 || listed == 2) << resultRows(page).join('\n').toStdString();
        EXPECT_EQ(page.executor()->startLine(), listed);
        EXPECT_FALSE(page.editor()->editor()->isReadOnly());
        EXPECT_TRUE(page.tool("executeScript")->isEnabled());
        EXPECT_EQ(f.query("select count(*) from information_schema.tables where table_name = 'after_pause';"), "0\n");
        // Run again, and cancel the sheet while the slow statement runs.
        ASSERT_TRUE(trigger(page, "restartScript"));
        ASSERT_TRUE(trigger(page, "executeScript"));
        EXPECT_TRUE(page.executor()->running());
    });
    // Cancel stopped and joined the worker before the page went: the
    // statement after the slow one never ran.
    EXPECT_EQ(f.query("select count(*) from information_schema.tables where table_name = 'after_pause';"), "0\n");
}

TEST_P(ScriptRunTest, AWrongPasswordConnectsNothingAndRunsNothing) {
    const RunFamily& f = GetParam();
    std::string why;
    if (std::string(f.name) == "PostgreSQL") {
        ASSERT_TRUE(pages::relational_servers::postgres()
                        .run_sql("drop role if exists qm_script_guarded;\ncreate role qm_script_guarded login password "
                                 "'right one';\ngrant all on database scripted to qm_script_guarded;")
                        .ok());
        ASSERT_TRUE(pages::relational_servers::postgres()
                        .run_sql_in("scripted", "grant all on schema public to qm_script_guarded;")
                        .ok());
        ASSERT_TRUE(pages::relational_servers::postgres().require_password("qm_script_guarded", why)) << why;
    } else {
        ASSERT_TRUE(pages::relational_servers::mariadb()
                        .run_sql("drop user if exists 'qm_script_guarded'@'localhost';\ncreate user "
                                 "'qm_script_guarded'@'localhost' identified by 'right one';\ngrant all on scripted.* "
                                 "to 'qm_script_guarded'@'localhost';")
                        .ok());
    }
    onSchemaPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        typeScript(page, "create table not_made (id int);\n");
        answerLogin("wrong", "qm_script_guarded");
        bool refused = false;
        answerNext([&refused](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            refused = box != nullptr && box->text().startsWith("Database Connection Error: ");
            return static_cast<int>(QMessageBox::Ok);
        });
        EXPECT_FALSE(page.execute(false));
        EXPECT_TRUE(refused) << messages().join('|').toStdString();
        EXPECT_EQ(page.executor()->connection(), nullptr);
        EXPECT_EQ(page.results()->topLevelItemCount(), 0);
        EXPECT_EQ(page.executor()->startLine(), 0);
        // The right password then connects and runs it.
        answerLogin("right one", "qm_script_guarded");
        ASSERT_TRUE(page.execute(false));
        waitForRun(page);
        EXPECT_EQ(resultRows(page), QStringList{"create table not_made (id int) | Succeeded"});
    });
    for (const QString& message : messages()) EXPECT_FALSE(message.contains("right one")) << "no password shown";
    EXPECT_EQ(f.query("select count(*) from information_schema.tables where table_name = 'not_made';"), "1\n");
}

// The editor's own menu: "Start Executing From Here" runs from the caret's
// line, "Execution Result" is offered on a line with a result and selects
// its row, "Toggle Breakpoint" marks the caret's line.
TEST_P(ScriptRunTest, TheEditorsMenuStartsFromTheCaretAndFindsItsResult) {
    onSchemaPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        typeScript(page, "select 1;\nselect 2;\nselect 3;\n");
        QsciScintilla& text = *page.editor()->editor();
        // Opens the menu at the caret and chooses the entry (none: only looks); answers the entries offered.
        auto menuAt = [&](int line, const QString& choose) {
            text.setCursorPosition(line, 0);
            QStringList offered;
            QTimer::singleShot(0, &page, [&offered, choose] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                EXPECT_NE(menu, nullptr) << "the menu is open";
                if (menu == nullptr) return;
                QAction* chosen = nullptr;
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator()) continue;
                    offered << action->text();
                    if (action->text() == choose) chosen = action;
                }
                menu->close();
                if (chosen != nullptr) chosen->trigger();
            });
            emit text.customContextMenuRequested(QPoint(20, 5));
            QApplication::processEvents();
            return offered;
        };
        answerLogin();
        const QStringList first = menuAt(1, "Start Executing From Here");
        EXPECT_TRUE(first.contains("Toggle Breakpoint"));
        EXPECT_TRUE(first.contains("Set Execution Starting Line"));
        EXPECT_FALSE(first.contains("Execution Result")) << "no result on the line yet";
        waitForRun(page);
        EXPECT_EQ(resultRows(page),
                  (QStringList{"select 2 | Succeeded: 1 row returned", "select 3 | Succeeded: 1 row returned"}));
        EXPECT_EQ(markedLines(page, tools::mark::succeeded), (std::vector<int>{1, 2}));
        page.results()->setCurrentItem(nullptr);
        EXPECT_TRUE(menuAt(2, "Execution Result").contains("Execution Result"));
        ASSERT_NE(page.results()->currentItem(), nullptr);
        EXPECT_EQ(page.results()->currentItem()->text(0), "select 3");
        EXPECT_FALSE(menuAt(0, QString()).contains("Execution Result"));
        (void)menuAt(0, "Toggle Breakpoint");
        EXPECT_EQ(markedLines(page, tools::mark::breakpoint), std::vector<int>{0});
    });
}

INSTANTIATE_TEST_SUITE_P(Servers, ScriptRunTest, ::testing::ValuesIn(runFamilies()),
                         [](const ::testing::TestParamInfo<RunFamily>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::program
