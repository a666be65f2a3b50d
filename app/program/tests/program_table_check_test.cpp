// A table's first check constraint, made with the explorer's New on the
// table's "Table Check Constraints" folder (shown before the table has one),
// named and given its condition on its page, saved; the create script
// quillmarsh-ddl writes of the saved file runs on the PostgreSQL and MariaDB
// servers the tests start, whose catalogs hold the check by its name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <algorithm>

#include "constraints/check_constraint_page.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "quillmarsh_ddl_run.h"
#include "require_server.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using namespace pages::testing;
using shell::testing::WindowTest;

constexpr std::uint32_t kTableCheck = 46;

qm_testing::postgres_server& tableCheckPostgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& tableCheckMariaDb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ProgramTableCheckTest : public WindowTest {
protected:
    // The explorer's row of the table (the program prefixes its schema).
    QString tableRow(const QString& name) const {
        for (const QString& row : rowsUnder({"Table"}))
            if (row.section('.', -1) == name) return row;
        return {};
    }
    std::vector<opf::object*> checksOf(const opf::object* table) const {
        std::vector<opf::object*> out;
        for (opf::object* child : table->children())
            if (child->type() == kTableCheck) out.push_back(child);
        return out;
    }
    // Through the explorer and the page only: ORDERS, which has no check,
    // gets CK_ORDERS_IDS (ORDER_ID <> CUSTOMER_CUSTOMER_ID); saved, then
    // quillmarsh-ddl writes the saved file's script.
    void makeTableCheckAndWriteScript(const QString& model, std::string& sql) {
        start({model});
        opf::object* orders = tableNamed("ORDERS");
        ASSERT_NE(orders, nullptr);
        ASSERT_TRUE(checksOf(orders).empty()) << "the sample's ORDERS has no check";
        const QString table = tableRow("ORDERS");
        ASSERT_FALSE(table.isEmpty());
        const QStringList folders = rowsUnder({"Table", table});
        ASSERT_TRUE(folders.contains("Table Check Constraints")) << folders.join(',').toStdString();
        clickObjectPath({"Table", table, "Table Check Constraints"});
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        const std::vector<opf::object*> made = checksOf(orders);
        ASSERT_EQ(made.size(), 1u) << "the explorer's New made the table's check";
        opf::object* check = made.front();
        EXPECT_EQ(rowsUnder({"Table", table, "Table Check Constraints"}),
                  QStringList{QString::fromStdString(opf::object_name(check))});
        clickObjectPath({"Table", table, "Table Check Constraints", QString::fromStdString(opf::object_name(check))});
        QApplication::processEvents();
        auto* page = pageOf<pages::CnubixCheckConstraintPP>(frame(), "Check Constraint");
        ASSERT_NE(page, nullptr);
        typeText(frame(), controlOf<QLineEdit>(page, 1808), "CK_ORDERS_IDS");
        widgets::ExpressionEdit* edit = page->expression().edit();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisibleTo(page)) << "a new check is an expression";
        frame().activateWindow();
        edit->editor()->setFocus();
        QTest::keyClicks(edit->editor(), "ORDER_ID <> CUSTOMER_CUSTOMER_ID");
        QTest::mouseClick(controlOf<QLineEdit>(page, 1808), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(check), "CK_ORDERS_IDS");
        EXPECT_EQ(lastUndoName(), "Change Expression");
        screenshot("table-check-program-" + QFileInfo(model).completeBaseName().section('-', 1));
        ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
        const DdlRun run = quillmarshDdl(model);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        sql = run.script.toStdString();
    }
};

// The folders of a table that has none of their objects yet: New on each
// makes one in one step, and selecting it shows its page.
struct FolderCase {
    const char* folder;
    std::uint32_t type;
    const char* page;
    int templateId;
};
const FolderCase kEmptyFolders[] = {
    {"Table Check Constraints", kTableCheck, "Check Constraint", 1749},
    {"Rules", 240, "Rule", 1742},
};

TEST_F(ProgramTableCheckTest, NewOnATablesEmptyFolderMakesItsFirstObjectAndShowsItsPage) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const QString table = tableRow("ORDERS");
    for (const FolderCase& c : kEmptyFolders) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(orders->num_children_of_type(c.type), 0u) << "the sample's ORDERS has none";
        ASSERT_TRUE(rowsUnder({"Table", table}).contains(c.folder));
        const int steps = undoSteps(*currentModel());
        clickObjectPath({"Table", table, c.folder});
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(orders->num_children_of_type(c.type), 1u);
        EXPECT_EQ(undoSteps(*currentModel()), steps + 1) << "made in one step";
        opf::object* made = orders->child_at(c.type, 0);
        clickObjectPath({"Table", table, c.folder, QString::fromStdString(opf::object_name(made))});
        QApplication::processEvents();
        pages::CnubixPropPage* page = pageOf(frame(), c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), c.templateId);
        ASSERT_EQ(page->objects().size(), 1u);
        EXPECT_EQ(page->objects().front(), made);
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_EQ(orders->num_children_of_type(c.type), 0u) << "the frame's Undo takes it back";
    }
}

TEST_F(ProgramTableCheckTest, ATableCheckMadeInTheExplorerIsInPostgreSqlsCatalog) {
    QM_REQUIRE_TEST_SERVER(tableCheckPostgres(), "PostgreSQL");
    std::string sql;
    makeTableCheckAndWriteScript(examplePath("orders-postgresql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        tableCheckPostgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = tableCheckPostgres().run_sql(
        "SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE conrelid = 'orders'::regclass AND contype = 'c';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("ck_orders_ids|CHECK ((order_id <> customer_customer_id))"), std::string::npos)
        << catalog.output << "\n" << sql;
}

TEST_F(ProgramTableCheckTest, ATableCheckMadeInTheExplorerIsInMariaDbsCatalog) {
    QM_REQUIRE_TEST_SERVER(tableCheckMariaDb(), "MariaDB");
    std::string sql;
    makeTableCheckAndWriteScript(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created = tableCheckMariaDb().run_sql(sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = tableCheckMariaDb().run_sql(
        "SELECT CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
        "WHERE LOWER(TABLE_NAME) = 'orders';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("CK_ORDERS_IDS\t`ORDER_ID` <> `CUSTOMER_CUSTOMER_ID`"), std::string::npos)
        << catalog.output << "\n" << sql;
}

}  // namespace
}  // namespace qm::program
