// The SQL and view pages in the program's whole window, with every part the
// program installs: a table's SQL view is its create statement as
// quillmarsh-ddl writes it, byte for byte; a view of the user's own SQL
// (two tables, a join, a WHERE and an ORDER BY) modelled on its page, with
// undo and redo, and its create script, as its SQL page shows it, run on
// PostgreSQL and MariaDB beside the tables' script returns the rows expected,
// its "Select SQL" page there exactly while it is user defined; a view's
// template chosen in its combo, its column's sizes, and a materialized
// view made in the explorer on PostgreSQL's own form, which the binding
// engine binds: its name and its select's name edited there, with undo and
// redo. A table's own create script made the shared one with "&Apply To
// All" generates every table in quillmarsh-ddl's script of the saved model,
// and undo gives it back. An
// Oracle materialized view's refresh and a materialized view log's filter
// columns, chosen on their pages, are what their create statements say.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <QTreeView>

#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "nbx/selection.h"
#include "nbx/user_defined_views.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "test_servers.h"
#include "view_pages_servers.h"
#include "views/mview_log_page.h"
#include "views/mview_page.h"
#include "views/mview_refresh_page.h"
#include "views/selects_grid_binding.h"
#include "views/view_column_page.h"
#include "views/view_page.h"
#include "quillmarsh_ddl_run.h"
#include "require_server.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"
#include "views/sql_page.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

class ProgramViewPagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    pages::CnubixPropPage* tab(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<pages::CnubixPropPage*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return nullptr;
    }
    void runFrameCommand(int command) {
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    bool hasTab(const QString& caption) const {
        QApplication::processEvents();
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) return true;
        return false;
    }
};

struct TableCase {
    const char* file;
    const char* table;
    const char* next;  // the table whose statement follows in the script
};

class ProgramSqlPageTest : public ProgramViewPagesTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ProgramSqlPageTest, TheTablesSqlIsItsCreateStatementAsQuillmarshDdlWritesIt) {
    const TableCase& c = GetParam();
    const QString model = examplePath(c.file);
    const DdlRun ddl = quillmarshDdl(model);
    ASSERT_EQ(ddl.status, 0) << ddl.errors.toStdString();
    start({model});
    clickObjectPath({"Table", QString() + c.table});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixSQLPP*>(tab("SQL"));
    ASSERT_NE(page, nullptr) << "the program makes the SQL page";
    const QByteArray shown = page->sqlEditor()->script();
    ASSERT_FALSE(shown.isEmpty());
    const qsizetype at = ddl.script.indexOf(shown);
    ASSERT_GE(at, 0) << "not in quillmarsh-ddl's script, byte for byte:\n" << shown.toStdString();
    // The whole statement: the script goes on with the next object's.
    const QByteArray after = ddl.script.mid(at + shown.size());
    EXPECT_TRUE(after.isEmpty() || after.contains(QByteArray(c.next))) << after.left(200).toStdString();
    EXPECT_TRUE(shown.contains(QByteArray("CREATE TABLE"))) << shown.toStdString();
    screenshot(QString("program-sql-page-") + c.file);
}

INSTANTIATE_TEST_SUITE_P(Samples, ProgramSqlPageTest,
                         ::testing::Values(TableCase{"orders-postgresql.nbx", "CUSTOMER", "ORDERS"},
                                           TableCase{"orders-mysql.nbx", "ORDERS", "PRODUCT"}));

// The refresh page of an Oracle materialized view and the two pages of a
// materialized view log, reached through the objects tree: what they set is
// what the SQL page's create statement says.
class ProgramMviewPagesTest : public ProgramViewPagesTest {
protected:
    opf::object* make(std::uint32_t type, const char* name, opf::object* owner) {
        return pages::testing::makeNamed(*currentModel(), type, name, owner);
    }
    void click(pages::CnubixPropPage& page, int id) {
        QWidget* control = page.control(id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->isEnabled()) << id;
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        if (qobject_cast<QPushButton*>(control) != nullptr)
            QTest::mouseClick(control, Qt::LeftButton);
        else
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        QApplication::processEvents();
    }
    QString sqlOf() {
        auto* page = qobject_cast<pages::CnubixSQLPP*>(tab("SQL"));
        EXPECT_NE(page, nullptr);
        return page != nullptr ? QString::fromUtf8(page->sqlEditor()->script()) : QString();
    }
};

TEST_F(ProgramMviewPagesTest, AnOracleMaterializedViewsRefreshChosenOnItsPageIsWhatItsCreateStatementSays) {
    namespace mr = pages::mview_refresh;
    start({examplePath("orders-oracle.nbx")});
    opf::object* mview = make(nbx::meta_type::materialized_view, "MV_CUSTOMERS", nullptr);
    ASSERT_NE(mview, nullptr);
    ASSERT_TRUE(clickObject(mview)) << "the materialized view shows in the objects tree";
    pages::CnubixPropPage* page = tab("Refresh");
    ASSERT_NE(page, nullptr) << "the program makes the refresh page";
    EXPECT_EQ(page->dialogId(), 615);
    click(*page, mr::refreshClause);
    click(*page, mr::method);
    click(*page, mr::complete);
    click(*page, mr::when);
    click(*page, mr::onCommit);
    EXPECT_EQ(nbx::NBXObject::shortProp(mview, mr::methodProperty, -1), 1);
    EXPECT_TRUE(nbx::NBXObject::boolProp(mview, mr::onCommitProperty, false));
    screenshot("program-mview-refresh-page");
    const QString created = sqlOf();
    EXPECT_TRUE(created.contains("CREATE MATERIALIZED VIEW MV_CUSTOMERS")) << created.toStdString();
    EXPECT_TRUE(created.contains("REFRESH COMPLETE ON COMMIT")) << created.toStdString();

    runFrameCommand(shell::command::editUndo);
    EXPECT_FALSE(nbx::NBXObject::boolProp(mview, mr::onCommitProperty, true));
    page = tab("Refresh");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(mr::onDemand))->isChecked()) << "the page follows the undo";
    EXPECT_TRUE(sqlOf().contains("REFRESH COMPLETE ON DEMAND")) << sqlOf().toStdString();
}

TEST_F(ProgramMviewPagesTest, AMaterializedViewLogsFilterColumnsAndRowidChosenOnItsPageAreInItsCreateStatement) {
    namespace ml = pages::mview_log;
    start({examplePath("orders-oracle.nbx")});
    opf::object* table = tableNamed("CUSTOMER");
    ASSERT_NE(table, nullptr);
    opf::object* log = make(nbx::meta_type::materialized_view_log, "MLOG_CUSTOMER", table);
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(clickObject(log)) << "the log shows under its table in the objects tree";
    EXPECT_TRUE(hasTab("Physical"));
    auto* page = qobject_cast<pages::CPPMViewLog*>(tab("Materialized View Log"));
    ASSERT_NE(page, nullptr) << "the program makes the log's page";
    click(*page, ml::rowId);
    EXPECT_TRUE(nbx::NBXObject::boolProp(log, ml::rowIdProperty, false));
    const std::vector<opf::object*> offered = page->availableColumns();
    ASSERT_FALSE(offered.empty());
    opf::object* column = offered.back();
    auto* available = qobject_cast<QTreeWidget*>(page->control(ml::available));
    ASSERT_NE(available, nullptr);
    QTreeWidgetItem* row = available->topLevelItem(available->topLevelItemCount() - 1);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    available->scrollToItem(row);
    // The double click's first press picks the row, the second adds it.
    QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, available->visualItemRect(row).center());
    QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, available->visualItemRect(row).center());
    QApplication::processEvents();
    ASSERT_EQ(page->filterColumns(), std::vector<opf::object*>{column}) << "a double click adds the column";
    EXPECT_EQ(opf::object_at_vector_prop_pos(log, ml::withColumns, 0), column);
    screenshot("program-mview-log-page");
    const QString created = sqlOf();
    const QString expected =
        QString("WITH ROWID (%1)").arg(QString::fromStdString(opf::object_name(column)));
    EXPECT_TRUE(created.contains("CREATE MATERIALIZED VIEW LOG ON CUSTOMER")) << created.toStdString();
    EXPECT_TRUE(created.contains(expected)) << created.toStdString();

    // The log's Physical page: its rows over the storage categories.
    pages::CnubixPropPage* physical = tab("Physical");
    ASSERT_NE(physical, nullptr);
    auto* grid = physical->findChild<QTreeWidget*>("physicalGrid");
    ASSERT_NE(grid, nullptr);
    for (const char* name : {"Physical Properties", "CACHE", "PARALLEL", "DEGREE"})
        EXPECT_EQ(grid->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0).size(), 1) << name;
    screenshot("program-mview-log-physical");
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(opf::vector_prop_size(log, ml::withColumns), 0u);
}

qm_testing::postgres_server& postgres() { return viewPagesPostgres(); }
qm_testing::mariadb_server& mariadb() { return viewPagesMariadb(); }

constexpr const char* kViewSql = kOrdersViewSql;
constexpr const char* kRows = kOrdersRows;

struct ServerCase {
    const char* file;
    const char* server;
    qm_testing::command_result (*run)(const std::string& script);
    const char* rows;  // what the view returns, as the server's client prints it
};

qm_testing::command_result runOnPostgresql(const std::string& script) {
    return postgres().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + script);
}

qm_testing::command_result runOnMariadb(const std::string& script) {
    return mariadb().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + script);
}

class ProgramViewTest : public ProgramViewPagesTest, public ::testing::WithParamInterface<ServerCase> {
protected:
    void clickBox(pages::CnubixPropPage& page, int controlId) {
        auto* box = qobject_cast<QCheckBox*>(page.control(controlId));
        ASSERT_NE(box, nullptr) << controlId;
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
    }
};

TEST_P(ProgramViewTest, AViewModelledOnItsPageRunsOnTheServerAndReturnsTheRows) {
    const ServerCase& c = GetParam();
    const QString model = examplePath(c.file);
    const DdlRun tables = quillmarshDdl(model);
    ASSERT_EQ(tables.status, 0) << tables.errors.toStdString();
    start({model});
    opf::model* m = currentModel();
    opf::object* view = nullptr;
    {
        opf::transaction_object made(m, "Add View");
        view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("V_ORDERS")));
        ASSERT_TRUE(view->set_property(pages::view_page::userDefinedView, opf::bool_property(true)));
        ASSERT_TRUE(view->set_property(609, opf::string_property(kViewSql)));
        ASSERT_TRUE(made.commit());
    }
    clickObjectPath({"View", "V_ORDERS"});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixViewPP*>(tab("View"));
    ASSERT_NE(page, nullptr) << "the program makes the view page";

    // The "Select SQL" page is there exactly while the view is user defined.
    EXPECT_TRUE(hasTab("Select SQL"));
    clickBox(*page, pages::view_page::userDefined);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view)) << messages().join('|').toStdString();
    EXPECT_EQ(page->selectsGrid()->rowCount(), 1);
    EXPECT_FALSE(hasTab("Select SQL"));
    EXPECT_EQ(sheet().currentWidget(), page) << "the view page stays the shown one";
    runFrameCommand(shell::command::editUndo);
    EXPECT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_TRUE(hasTab("Select SQL"));
    runFrameCommand(shell::command::editRedo);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_FALSE(hasTab("Select SQL"));
    // Ticked: the page comes at once, showing the view's SQL.
    clickBox(*page, pages::view_page::userDefined);
    ASSERT_TRUE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    ASSERT_TRUE(hasTab("Select SQL"));
    EXPECT_EQ(sheet().currentWidget(), page);
    EXPECT_EQ(sheet().tabText(sheet().count() - 1), "Select SQL");
    screenshot(QString("program-view-select-sql-tab-") + c.file);
    runFrameCommand(shell::command::editUndo);
    ASSERT_FALSE(nbx::NBXUserDefinedViews::isUserDefinedView(view));
    EXPECT_FALSE(hasTab("Select SQL"));
    screenshot(QString("program-view-page-") + c.file);

    auto* sql = qobject_cast<pages::CnubixSQLPP*>(tab("SQL"));
    ASSERT_NE(sql, nullptr);
    const std::string viewScript = sql->sqlEditor()->script().toStdString();
    ASSERT_NE(viewScript.find("VIEW"), std::string::npos) << viewScript;
    screenshot(QString("program-view-sql-") + c.file);

    const bool postgresql = std::string(c.server) == "PostgreSQL";
    if (postgresql)
        QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    else
        QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    const qm_testing::command_result ran =
        c.run(tables.script.toStdString() + "\n" + kRows + viewScript + "\nSELECT * FROM V_ORDERS;\n");
    ASSERT_TRUE(ran.ok()) << ran.errors << "\n" << viewScript;
    EXPECT_EQ(ran.output.substr(ran.output.size() >= std::string(c.rows).size()
                                    ? ran.output.size() - std::string(c.rows).size()
                                    : 0),
              c.rows)
        << ran.output;
}

TEST_F(ProgramViewPagesTest, AViewTakesItsTemplateFromTheComboAndItsColumnsShowTheirSizes) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    opf::object* view = nullptr;
    {
        opf::transaction_object made(m, "Add View");
        view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("V_NAMES")));
        ASSERT_TRUE(view->set_property(pages::view_page::userDefinedView, opf::bool_property(true)));
        ASSERT_TRUE(view->set_property(609, opf::string_property("SELECT CUSTOMER_ID, NAME FROM CUSTOMER")));
        ASSERT_TRUE(made.commit());
    }
    ASSERT_TRUE(nbx::NBXUserDefinedViews::parseUserDefinedViewSQL(view));
    clickObjectPath({"View", "V_NAMES"});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixViewPP*>(tab("View"));
    ASSERT_NE(page, nullptr);
    auto* templates = qobject_cast<QComboBox*>(page->control(pages::view_page::templateCombo));
    ASSERT_NE(templates, nullptr);
    bool differs = false;
    opf::object* byDefault = nbx::NBXObjects::domain({view}, &differs);
    ASSERT_NE(byDefault, nullptr);
    pages::testing::chooseItem(templates, "<None>");
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), nullptr);
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXObjects::domain({view}, &differs), byDefault);
    EXPECT_EQ(templates->currentText(), QString::fromStdString(opf::object_name(byDefault)));

    // The view's NAME column shows the length of the column it selects.
    opf::object* name = opf::child_by_name(view, "NAME", nbx::meta_type::view_column);
    ASSERT_NE(name, nullptr);
    frame().SelectObjects(shell::singleObjectRequest({name}));
    QApplication::processEvents();
    pages::CnubixPropPage* column = tab("Column");
    ASSERT_NE(column, nullptr);
    auto* length = qobject_cast<QLineEdit*>(column->control(pages::view_column_page::length));
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(length->isVisible());
    const opf::object* source = opf::child_by_name(tableNamed("CUSTOMER"), "NAME", nbx::meta_type::column);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(length->text(), QString::number(nbx::NBXObject::longlongProp(source, pages::view_column_page::lengthProperty)));
    EXPECT_FALSE(column->control(pages::view_column_page::scale)->isVisible());
    screenshot("program-view-column-sizes");
}

TEST_F(ProgramViewPagesTest, AMaterializedViewMadeInTheExplorerHasPostgreSqlsForm) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Materialized View"});
    const QStringList before = rowsUnder({"Materialized View"});
    QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    const QStringList after = rowsUnder({"Materialized View"});
    ASSERT_EQ(after.size(), before.size() + 1) << after.join(", ").toStdString();
    QString made;
    for (const QString& row : after)
        if (!before.contains(row)) made = row;
    clickObjectPath({"Materialized View", made});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CPPMView*>(tab("View"));
    ASSERT_NE(page, nullptr) << "the materialized view's page of PostgreSQL";
    EXPECT_EQ(page->dialogId(), 1810);
    ASSERT_NE(page->selectsGrid(), nullptr);
    EXPECT_EQ(page->selectsGrid()->rowCount(), 1) << "the select a new materialized view has";
    EXPECT_NE(page->control(pages::view_page::templateCombo), nullptr);
    EXPECT_EQ(page->control(pages::mview_page::prebuilt), nullptr) << "no Oracle options";
    screenshot("program-mview-page-postgresql");

    // The template is bound by the engine alone, its selects grid too: the
    // name and the select's name edited on it, each undone and redone.
    ASSERT_TRUE(page->usesPropVis());
    EXPECT_NE(dynamic_cast<pages::CPPPropVisHandler_SelectsGrid*>(page->handlerOf(pages::view_page::selects)), nullptr);
    opf::object* mview = page->firstObject();
    ASSERT_NE(mview, nullptr);
    const std::string madeName = opf::object_name(mview);
    pages::testing::typeText(frame(), qobject_cast<QLineEdit*>(page->control(pages::view_page::name)), "MV_SALES");
    EXPECT_EQ(opf::object_name(mview), "MV_SALES");
    pages::CnubixViewSelectsGridWnd* grid = page->selectsGrid();
    opf::object* select = grid->selectOf(0);
    ASSERT_NE(select, nullptr);
    const std::string selectName = opf::object_name(select);
    pages::testing::typeIntoCell(frame(), grid, 0, 0, "SALES_SELECT");
    EXPECT_EQ(opf::object_name(select), "SALES_SELECT");
    EXPECT_EQ(opf::object_name(mview), "MV_SALES") << "the select is renamed, not the materialized view";
    screenshot("program-mview-page-postgresql-edited");
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(opf::object_name(select), selectName);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), selectName) << "the grid follows the undo";
    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(opf::object_name(mview), madeName);
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->control(pages::view_page::name))->text().toStdString(), madeName);
    runFrameCommand(shell::command::editRedo);
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(opf::object_name(mview), "MV_SALES");
    EXPECT_EQ(opf::object_name(select), "SALES_SELECT");
    EXPECT_EQ(grid->item(0, 0)->text(), "SALES_SELECT");
}

TEST_F(ProgramViewPagesTest, ATablesOwnScriptAppliedToAllGeneratesEveryTableOfTheSavedModel) {
    constexpr const char* kShared =
        "Sub Evaluate_OnLoad()\n"
        "    Dim Context\n"
        "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
        "    Context.ScriptDocument.Write \"CREATE TABLE \" & Context.Object.Name & \"_SHARED (N INT);\" & vbCrLf\n"
        "End Sub\n";
    const QString model = tempPath("applied.nbx");
    ASSERT_TRUE(QFile::copy(examplePath("orders-postgresql.nbx"), model));
    start({model});
    clickObjectPath({"Table", "CUSTOMER"});
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixSQLPP*>(tab("SQL"));
    ASSERT_NE(page, nullptr);
    opf::object* table = page->firstObject();
    opf::object* shared =
        nbx::NBXScript::findDbScriptByProperty(currentModel(), table->type(), pages::sql_page::createScript);
    ASSERT_NE(shared, nullptr);
    const std::string sharedBefore = nbx::NBXScript::text(shared);

    // The table's own script, typed in the script view.
    page->command(pages::sql_page::editScript)->trigger();
    QApplication::processEvents();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    widgets::CnubixSQLEdit* editor = page->scriptEditor();
    editor->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    editor->selectAll();
    editor->replaceSelectedText(kShared);
    auto* apply = qobject_cast<QPushButton*>(page->control(pages::sql_page::actionButton));
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled()) << "the table only inherits its script yet";
    // Leaving the editor stores the text as the table's own.
    page->control(pages::sql_page::scriptType)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(table->has_local_property(pages::sql_page::createScript));
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Apply Script To All");
    EXPECT_FALSE(table->has_local_property(pages::sql_page::createScript));
    EXPECT_EQ(nbx::NBXScript::text(shared), kShared);
    EXPECT_FALSE(apply->isEnabled());
    screenshot("program-sql-page-applied-to-all");

    runFrameCommand(shell::command::editUndo);
    EXPECT_EQ(nbx::NBXScript::text(shared), sharedBefore);
    EXPECT_EQ(nbx::NBXObject::stringProp(table, pages::sql_page::createScript), kShared);
    EXPECT_TRUE(apply->isEnabled()) << "the table has its own script again";
    runFrameCommand(shell::command::editRedo);
    EXPECT_EQ(nbx::NBXScript::text(shared), kShared);

    runFrameCommand(shell::command::fileSave);
    const DdlRun ddl = quillmarshDdl(model);
    ASSERT_EQ(ddl.status, 0) << ddl.errors.toStdString();
    for (const char* name : {"CUSTOMER", "ORDERS", "PRODUCT"})
        EXPECT_TRUE(ddl.script.contains(QByteArray("CREATE TABLE ") + name + "_SHARED (N INT);"))
            << name << "\n" << ddl.script.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, ProgramViewTest,
                         ::testing::Values(ServerCase{"orders-postgresql.nbx", "PostgreSQL", &runOnPostgresql,
                                                      "Bob|11\nAnn|12\n"},
                                           ServerCase{"orders-mysql.nbx", "MariaDB", &runOnMariadb,
                                                      "Bob\t11\nAnn\t12\n"}),
                         [](const auto& info) { return std::string(info.param.server); });

}  // namespace
}  // namespace qm::program
