// The SQL editor page's execution and Find/Replace in the program's whole
// window: a view's SQL page runs its create script on the PostgreSQL server
// the tests start after "Connect to Database", one statement at a time or
// all of them, marks each statement's line green or red and lists its
// result; the view then answers the rows expected on the server; Pause and
// Restart follow the run. Find and Replace open the generation tools' dialog
// on the page's editors.

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "database_login.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "quillmarsh_ddl_run.h"
#include "require_server.h"
#include "script_connection_dialog.h"
#include "script_find_dialog.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "view_pages_servers.h"
#include "views/sql_page.h"
#include "views/view_page.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;
namespace id = pages::sql_page;
using widgets::LineMark;

constexpr const char* kRunDatabase = "sqlpage";

class ProgramSqlExecutionTest : public WindowTest {
protected:
    // The view V_ORDERS of the user's SQL in the model, its SQL page shown;
    // on the server (once it is known to run) the sample's tables, with
    // rows, in a database of their own.
    pages::CnubixSQLPP* viewSqlPage(bool onServer) {
        const QString model = examplePath("orders-postgresql.nbx");
        if (onServer) {
            qm_testing::postgres_server& server = viewPagesPostgres();
            const DdlRun tables = quillmarshDdl(model);
            EXPECT_EQ(tables.status, 0) << tables.errors.toStdString();
            // An earlier case's page may still hold its connection.
            const auto dropped =
                server.run_sql(std::string("drop database if exists ") + kRunDatabase + " with (force);");
            EXPECT_TRUE(dropped.ok()) << dropped.errors;
            const auto made = server.run_sql(std::string("create database ") + kRunDatabase + ";");
            EXPECT_TRUE(made.ok()) << made.errors;
            const auto filled = server.run_sql_in(kRunDatabase, tables.script.toStdString() + "\n" + kOrdersRows);
            EXPECT_TRUE(filled.ok()) << filled.errors;
        }
        start({model});
        opf::model* m = currentModel();
        {
            opf::transaction_object add(m, "Add View");
            opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
            EXPECT_NE(view, nullptr);
            if (view == nullptr) return nullptr;
            EXPECT_TRUE(view->set_property(1, opf::string_property("V_ORDERS")));
            EXPECT_TRUE(view->set_property(pages::view_page::userDefinedView, opf::bool_property(true)));
            EXPECT_TRUE(view->set_property(609, opf::string_property(kOrdersViewSql)));
            EXPECT_TRUE(add.commit());
        }
        clickObjectPath({"View", "V_ORDERS"});
        QApplication::processEvents();
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) return nullptr;
        pages::CnubixPropSheet& sheet = *bar->sheet();
        for (int i = 0; i < sheet.count(); ++i)
            if (sheet.tabText(i) == "SQL") {
                sheet.setCurrentIndex(i);
                QApplication::processEvents();
                auto* page = qobject_cast<pages::CnubixSQLPP*>(sheet.widget(i));
                EXPECT_NE(page, nullptr);
                if (page != nullptr) { EXPECT_NE(page->execution(), nullptr) << "the program installs the execution"; }
                return page != nullptr && page->execution() != nullptr ? page : nullptr;
            }
        ADD_FAILURE() << "no SQL tab";
        return nullptr;
    }

    // The page's script editor (after "Edit the Script") or its SQL editor.
    static QsciScintilla* shownEditor(pages::CnubixSQLPP& page, bool scriptView) {
        if (!scriptView) return page.sqlEditor();
        page.command(id::editScript)->trigger();
        QApplication::processEvents();
        return page.scriptEditor();
    }

    // The next dialog is "Connect to Database", answered with the server's login.
    void answerRunLogin() {
        answerNext([](QDialog& dialog) {
            auto* login = dynamic_cast<tools::ScriptConnectionDialog*>(&dialog);
            EXPECT_NE(login, nullptr) << dialog.metaObject()->className();
            if (login == nullptr) return static_cast<int>(QDialog::Rejected);
            login->login()->serverCombo()->setEditText(
                QString::fromStdString("DRIVER={PostgreSQL Unicode};SERVERNAME=" + viewPagesPostgres().socket_folder() +
                                       ";DATABASE=" + kRunDatabase));
            login->login()->userEdit()->setText("postgres");
            login->login()->passwordEdit()->setText("");
            QTest::mouseClick(login->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
            return login->result();
        });
    }

    // Clicks the page's tool bar button and waits until the run it started ends.
    static void clickAndWait(pages::CnubixSQLPP& page, int commandId) {
        QAction* button = page.command(commandId);
        ASSERT_NE(button, nullptr) << commandId;
        ASSERT_TRUE(button->isEnabled()) << commandId;
        button->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.execution()->running(); }, 30000));
        QApplication::processEvents();
    }

    static QStringList resultRows(const pages::CnubixSQLPP& page) {
        QStringList rows;
        for (int i = 0; i < page.results()->topLevelItemCount(); ++i) rows << page.results()->topLevelItem(i)->text(1);
        return rows;
    }

    // The first line at or after `from` that holds the statement's first word.
    static int lineHolding(const pages::CnubixSQLPP& page, const QString& word, int from = 0) {
        for (int line = from; line < page.sqlEditor()->lines(); ++line)
            if (page.sqlEditor()->text(line).contains(word, Qt::CaseInsensitive)) return line;
        return -1;
    }
};

TEST_F(ProgramSqlExecutionTest, AViewsCreateScriptRunsFromItsSqlPageAndTheViewAnswersItsRows) {
    QM_REQUIRE_TEST_SERVER(viewPagesPostgres(), "PostgreSQL");
    pages::CnubixSQLPP* page = viewSqlPage(true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isSqlView());
    const int createLine = lineHolding(*page, "CREATE OR REPLACE VIEW");
    ASSERT_GE(createLine, 0) << page->sqlEditor()->script().toStdString();
    EXPECT_FALSE(page->command(id::pauseSql)->isEnabled()) << "nothing runs";
    EXPECT_TRUE(page->command(id::restartSql)->isEnabled());

    // The first run asks for the connection, then runs every statement.
    answerRunLogin();
    clickAndWait(*page, id::executeSql);
    const QStringList rows = resultRows(*page);
    ASSERT_FALSE(rows.isEmpty()) << messages().join('|').toStdString();
    for (const QString& row : rows) EXPECT_TRUE(row.startsWith("Succeeded")) << row.toStdString();
    EXPECT_TRUE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));
    EXPECT_TRUE(page->sqlEditor()->isReadOnly()) << "the SQL view stays read-only after a run";
    EXPECT_FALSE(page->command(id::executeSql)->isEnabled()) << "the whole script has run";
    screenshot("program-sql-page-run-succeeded");

    const auto answered = viewPagesPostgres().run_sql_in(kRunDatabase, "SELECT * FROM V_ORDERS;");
    ASSERT_TRUE(answered.ok()) << answered.errors;
    EXPECT_EQ(answered.output, "Bob|11\nAnn|12\n");

    // Restarted, the same script fails once its table has gone: a red mark
    // and the server's reason, on the connection already made.
    const auto gone = viewPagesPostgres().run_sql_in(kRunDatabase, "DROP TABLE ORDERS CASCADE;");
    ASSERT_TRUE(gone.ok()) << gone.errors;
    clickAndWait(*page, id::restartSql);
    EXPECT_TRUE(resultRows(*page).isEmpty()) << "a restart removes the results";
    EXPECT_FALSE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));
    clickAndWait(*page, id::executeSql);
    const QStringList again = resultRows(*page);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_TRUE(again.back().startsWith("Failed: ")) << again.join('|').toStdString();
    EXPECT_TRUE(again.back().contains("does not exist")) << again.back().toStdString();
    EXPECT_TRUE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultFailed));
    EXPECT_EQ(shown().size(), 1U) << "one login for both runs";
    screenshot("program-sql-page-run-failed");
}

TEST_F(ProgramSqlExecutionTest, TheStartLineChoosesWhatRunsNextAndTheScriptViewEndsTheRun) {
    QM_REQUIRE_TEST_SERVER(viewPagesPostgres(), "PostgreSQL");
    pages::CnubixSQLPP* page = viewSqlPage(true);
    ASSERT_NE(page, nullptr);
    const int createLine = lineHolding(*page, "CREATE OR REPLACE VIEW");
    ASSERT_GT(createLine, 0) << "the statement follows its comment";
    // Started on the statement's own line: "Execute Next SQL Command" runs it.
    page->sqlEditor()->setCursorPosition(createLine, 0);
    page->command(id::setExecuteStartLine)->trigger();
    answerRunLogin();
    clickAndWait(*page, id::executeNextSql);
    ASSERT_EQ(resultRows(*page), QStringList{"Succeeded"});
    EXPECT_EQ(page->results()->topLevelItem(0)->text(0), "CREATE OR REPLACE VIEW V_ORDERS AS");
    EXPECT_TRUE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));
    EXPECT_FALSE(page->command(id::executeNextSql)->isEnabled()) << "nothing is left to run";

    // A start line before the statement takes back its row and mark; it runs again.
    page->sqlEditor()->setCursorPosition(createLine - 1, 0);
    page->command(id::setExecuteStartLine)->trigger();
    EXPECT_TRUE(resultRows(*page).isEmpty());
    EXPECT_FALSE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));
    ASSERT_TRUE(page->command(id::executeNextSql)->isEnabled());
    clickAndWait(*page, id::executeNextSql);
    EXPECT_EQ(resultRows(*page), QStringList{"Succeeded"});
    EXPECT_TRUE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));

    // The script view and back: the rows and marks go with the text they came from.
    page->command(id::editScript)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(page->isSqlView());
    EXPECT_FALSE(page->execution()->running());
    page->command(id::executeScript)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(page->isSqlView());
    EXPECT_TRUE(resultRows(*page).isEmpty());
    EXPECT_FALSE(page->sqlEditor()->hasLineMark(createLine, LineMark::resultSucceeded));
    EXPECT_TRUE(page->command(id::executeSql)->isEnabled());
}

// The action of the SQL editor's context menu at the caret's line.
QAction* contextEntry(pages::CnubixSQLPP& page, const QString& text) {
    QMenu* menu = page.sqlEditor()->createContextMenu(&page);
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

TEST_F(ProgramSqlExecutionTest, TheEditorsContextMenuRunsFromItsLineAndFindsTheLinesResult) {
    QM_REQUIRE_TEST_SERVER(viewPagesPostgres(), "PostgreSQL");
    pages::CnubixSQLPP* page = viewSqlPage(true);
    ASSERT_NE(page, nullptr);
    const int createLine = lineHolding(*page, "CREATE OR REPLACE VIEW");
    ASSERT_GT(createLine, 0);
    page->sqlEditor()->setCursorPosition(createLine, 0);
    EXPECT_EQ(contextEntry(*page, "Execution Result"), nullptr) << "the line has no result yet";
    QAction* fromHere = contextEntry(*page, "Start Executing From Here");
    ASSERT_NE(fromHere, nullptr);
    answerRunLogin();
    fromHere->trigger();
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->execution()->running(); }, 30000));
    QApplication::processEvents();
    ASSERT_EQ(resultRows(*page), QStringList{"Succeeded"});
    EXPECT_FALSE(page->sqlEditor()->hasLineMark(createLine - 1, LineMark::resultSucceeded));

    // "Execution Result" on the statement's last line selects its row;
    // a double click on the row selects the statement's line.
    page->results()->clearSelection();
    page->sqlEditor()->setCursorPosition(createLine, 0);
    QAction* result = contextEntry(*page, "Execution Result");
    ASSERT_NE(result, nullptr);
    result->trigger();
    QTreeWidgetItem* row = page->results()->topLevelItem(0);
    EXPECT_EQ(page->results()->currentItem(), row);
    page->sqlEditor()->setCursorPosition(0, 0);
    page->results()->scrollToItem(row);
    const QPoint at = page->results()->visualItemRect(row).center();
    QTest::mouseClick(page->results()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(page->results()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(page->sqlEditor()->caretLine(), createLine);
    EXPECT_EQ(page->sqlEditor()->selectedText(), "CREATE OR REPLACE VIEW V_ORDERS AS");
}

struct FindCase {
    const char* name;
    bool scriptView;
    bool replace;
    bool replaceEnabled;  // the Replace buttons: only a writable editor's text is replaced
};

class ProgramSqlFindTest : public ProgramSqlExecutionTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(ProgramSqlFindTest, FindAndReplaceOpenTheDialogOnTheShownEditor) {
    const FindCase& c = GetParam();
    pages::CnubixSQLPP* page = viewSqlPage(false);
    ASSERT_NE(page, nullptr);
    QsciScintilla* editor = shownEditor(*page, c.scriptView);
    ASSERT_TRUE(editor->isVisible());
    QAction* command = page->command(c.replace ? id::replace : id::find);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    QApplication::processEvents();
    auto* dialog = page->findChild<tools::ScriptFindDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), c.replace ? "Replace" : "Find");
    const QString word = c.scriptView ? "Sub" : "V_ORDERS";
    ASSERT_TRUE(editor->text().contains(word)) << editor->text().toStdString();
    dialog->findText()->setText(word);
    editor->setCursorPosition(0, 0);
    QTest::mouseClick(dialog->findChild<QPushButton*>("findNext"), Qt::LeftButton);
    EXPECT_EQ(editor->selectedText(), word) << dialog->note()->text().toStdString();
    if (c.replace) {
        auto* all = dialog->findChild<QPushButton*>("replaceAll");
        EXPECT_EQ(all->isEnabled(), c.replaceEnabled);
        if (c.replaceEnabled) {
            dialog->replaceText()->setText("Zq");
            QTest::mouseClick(all, Qt::LeftButton);
            EXPECT_FALSE(editor->text().contains(word));
            editor->undo();
            EXPECT_TRUE(editor->text().contains(word)) << "one undo takes back the whole replace";
        }
    }
    screenshot(QString("program-sql-page-find-") + c.name);
    // The same command again shows the same dialog.
    command->trigger();
    EXPECT_EQ(page->findChildren<tools::ScriptFindDialog*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Editors, ProgramSqlFindTest,
                         ::testing::Values(FindCase{"sql", false, false, false},
                                           FindCase{"sql_replace", false, true, false},
                                           FindCase{"script_replace", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });


// F3 in an editor of the page: the next occurrence of the text last looked
// for in that editor, or the Find dialog when nothing was looked for yet;
// the window's own F3 (the Model Explorer) stands back meanwhile.
struct FindNextCase {
    const char* name;
    bool scriptView;
    bool searchedBefore;
};

class ProgramSqlFindNextTest : public ProgramSqlExecutionTest, public ::testing::WithParamInterface<FindNextCase> {};

TEST_P(ProgramSqlFindNextTest, F3FindsTheNextOccurrenceInTheShownEditor) {
    const FindNextCase& c = GetParam();
    pages::CnubixSQLPP* page = viewSqlPage(false);
    ASSERT_NE(page, nullptr);
    QsciScintilla* editor = shownEditor(*page, c.scriptView);
    ASSERT_TRUE(editor->isVisible());
    // A word the text holds at least twice.
    const QString word = c.scriptView ? "Sub" : "ORDERS";
    ASSERT_GE(editor->text().count(word), 2) << editor->text().toStdString();
    const QDockWidget* explorer = frame().modelExplorerPane();
    ASSERT_NE(explorer, nullptr);
    const bool explorerShown = explorer->isVisible();
    editor->setCursorPosition(0, 0);
    if (c.searchedBefore) {
        page->command(id::find)->trigger();
        QApplication::processEvents();
        auto* dialog = page->findChild<tools::ScriptFindDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->findText()->setText(word);
        QTest::mouseClick(dialog->findChild<QPushButton*>("findNext"), Qt::LeftButton);
        ASSERT_EQ(editor->selectedText(), word);
        dialog->hide();
    }
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    const int before = editor->positionFromLineIndex(line, index);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    editor->setFocus();
    // A loaded display may take its time to hand the focus on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; })) << "the editor has the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(explorer->isVisible(), explorerShown) << "F3 in the editor is the editor's";
    auto* dialog = page->findChild<tools::ScriptFindDialog*>();
    ASSERT_NE(dialog, nullptr) << "F3 reaches the find of the editor";
    if (c.searchedBefore) {
        EXPECT_EQ(editor->selectedText(), word);
        editor->getCursorPosition(&line, &index);
        EXPECT_GT(editor->positionFromLineIndex(line, index), before) << "the next one, not the same";
        EXPECT_FALSE(dialog->isVisible()) << "found: the dialog stays closed";
        // A text that is not there: the dialog shows again and says so.
        dialog->findText()->setText("no such text anywhere");
        editor->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->note()->text(), "Cannot find \"no such text anywhere\".");
    } else {
        EXPECT_TRUE(dialog->isVisible()) << "nothing looked for yet: the Find dialog";
        EXPECT_EQ(dialog->windowTitle(), "Find");
        EXPECT_FALSE(editor->hasSelectedText());
    }
    screenshot(QString("program-sql-page-find-next-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Editors, ProgramSqlFindNextTest,
                         ::testing::Values(FindNextCase{"sql", false, true}, FindNextCase{"script", true, true},
                                           FindNextCase{"sql_first", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::program
