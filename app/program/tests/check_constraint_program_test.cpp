// Check constraints made and edited through the pages the program installs:
// a condition typed on the column page, renamed and rewritten on the check
// constraint page (a column typed from the editor's column tree), saved, and
// the create script quillmarsh-ddl writes of the saved file run on the
// PostgreSQL and MariaDB servers the tests start, whose catalogs hold the
// check and which refuse a row that breaks it. A PostgreSQL rule made on its
// page reaches pg_rules the same way, and a trigger's WHEN condition is
// typed beside its table's columns.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "constraints/check_constraint_page.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/framework.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "quillmarsh_ddl_run.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "triggers/trigger_page.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using namespace pages::testing;
using shell::testing::WindowTest;

// The option set's "Create PGSQL Rules".
constexpr std::uint32_t kCreateRules = 1019;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& checksMariaDb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ProgramCheckConstraintTest : public WindowTest {
protected:
    // Selected as the explorer and the diagram select it.
    void select(opf::object* o) {
        ASSERT_NE(o, nullptr);
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
    }
    // Through the pages only: ORDER_ID gets the check ORDER_ID > 0 on its
    // column page; on the check's page it is named CK_ORDER_ID_RANGE and
    // rewritten as ORDER_ID BETWEEN 1 AND 999999, the column typed from the
    // tree. Then the model is saved and quillmarsh-ddl writes its script.
    void editChecksAndWriteScript(const QString& model, std::string& sql) {
        start({model});
        opf::object* orderId = opf::child_by_name(tableNamed("ORDERS"), "ORDER_ID", 7);
        select(orderId);
        pages::CnubixPropPage* column = pageOf(frame(), "Column");
        ASSERT_NE(column, nullptr);
        typeText(frame(), controlOf<QLineEdit>(column, 1656), "ORDER_ID > 0");
        opf::object* check = orderId->child_at(47, 0);
        select(check);
        auto* page = pageOf<pages::CnubixCheckConstraintPP>(frame(), "Check Constraint");
        ASSERT_NE(page, nullptr);
        typeText(frame(), controlOf<QLineEdit>(page, 1808), "CK_ORDER_ID_RANGE");
        widgets::ExpressionEdit* edit = page->expression().edit();
        ASSERT_NE(edit, nullptr);
        edit->editor()->setFocus();
        QTest::keyClick(edit->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit->editor(), Qt::Key_Delete);
        const QList<QTreeWidgetItem*> items = edit->tree()->findItems("ORDER_ID", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        edit->tree()->scrollToItem(items.front());
        const QPoint at = edit->tree()->visualItemRect(items.front()).center();
        QTest::mouseClick(edit->tree()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(edit->tree()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(edit->text(), "ORDER_ID");
        QTest::keyClicks(edit->editor(), " BETWEEN 1 AND 999999");
        // Leaving the editor applies it.
        QTest::mouseClick(controlOf<QLineEdit>(page, 1808), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(check), "CK_ORDER_ID_RANGE");
        EXPECT_EQ(lastUndoName(), "Change Expression");
        screenshot("check-constraint-program-" + QFileInfo(model).completeBaseName().section('-', 1));
        ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
        const DdlRun run = quillmarshDdl(model);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        sql = run.script.toStdString();
    }
};

TEST_F(ProgramCheckConstraintTest, ACheckEditedOnItsPageIsInPostgreSqlsCatalogAndRefusesABreakingRow) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    std::string sql;
    editChecksAndWriteScript(examplePath("orders-postgresql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = postgres().run_sql(
        "SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE conrelid = 'orders'::regclass AND contype = 'c';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("ck_order_id_range|CHECK (((order_id >= 1) AND (order_id <= 999999)))"),
              std::string::npos)
        << catalog.output << "\n" << sql;
    const qm_testing::command_result refused = postgres().run_sql(
        "INSERT INTO orders (order_id) VALUES (0);");
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_NE(refused.errors.find("ck_order_id_range"), std::string::npos) << refused.errors;
}

TEST_F(ProgramCheckConstraintTest, ACheckEditedOnItsPageIsInMariaDbsCatalogAndRefusesABreakingRow) {
    QM_REQUIRE_TEST_SERVER(checksMariaDb(), "MariaDB");
    std::string sql;
    editChecksAndWriteScript(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created = checksMariaDb().run_sql(sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = checksMariaDb().run_sql(
        "SELECT CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
        "WHERE LOWER(TABLE_NAME) = 'orders';");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    // A column's check is a constraint of its table under its own name.
    EXPECT_NE(catalog.output.find("CK_ORDER_ID_RANGE\t`ORDER_ID` between 1 and 999999"), std::string::npos)
        << catalog.output << "\n" << sql;
    const qm_testing::command_result refused = checksMariaDb().run_sql("INSERT INTO ORDERS (ORDER_ID) VALUES (0);");
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_NE(refused.errors.find("CONSTRAINT `CK_ORDER_ID_RANGE` failed"), std::string::npos) << refused.errors;
}

// A rule on ORDERS (no page makes one), set up on its Rule page: it fires
// on INSERT, where the new order's id is below 10, instead of the insert.
TEST_F(ProgramCheckConstraintTest, ARuleSetOnItsPageIsInPostgreSqlsRulesAndDoesInsteadOfTheInsert) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    opf::object* rule = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create Rule");
        rule = opf::framework::instance().create_object(240, tableNamed("ORDERS"));
        ASSERT_NE(rule, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    select(rule);
    pages::CnubixPropPage* page = pageOf(frame(), "Rule");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogId(), 1742);
    typeText(frame(), controlOf<QLineEdit>(page, 1808), "ORDERS_NO_CHEAP");
    for (int id : {1895, 1901}) {
        QTest::mouseClick(controlOf<QRadioButton>(page, id), Qt::LeftButton, {}, QPoint(6, 6));
        QApplication::processEvents();
    }
    typeText(frame(), controlOf<QLineEdit>(page, 1903), "NEW.ORDER_ID < 10");
    EXPECT_EQ(opf::value_of<std::int32_t>(*rule, 1015), 3) << "Insert";
    EXPECT_TRUE(opf::value_of<bool>(*rule, 1017)) << "Instead";
    screenshot("rule-page-program-postgresql");
    // The sample's option set leaves rules out: "Create PGSQL Rules" on.
    opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(currentModel(), true);
    ASSERT_NE(options, nullptr);
    {
        opf::transaction_object change(currentModel(), "Set Option");
        ASSERT_TRUE(options->set_property(kCreateRules, opf::bool_property(true)));
        ASSERT_TRUE(change.commit());
    }
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    const DdlRun run = quillmarshDdl(model, {"--option-set", QString::fromStdString(opf::object_name(options))});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const std::string sql = run.script.toStdString();
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result rules =
        postgres().run_sql("SELECT rulename, definition FROM pg_rules WHERE tablename = 'orders';");
    ASSERT_EQ(rules.exit_code, 0) << rules.errors;
    EXPECT_NE(rules.output.find("orders_no_cheap|CREATE RULE orders_no_cheap AS"), std::string::npos)
        << rules.output << "\n" << sql;
    EXPECT_NE(rules.output.find("ON INSERT TO public.orders"), std::string::npos) << rules.output;
    EXPECT_NE(rules.output.find("WHERE (new.order_id < 10) DO INSTEAD NOTHING"), std::string::npos) << rules.output;
    // The rule swallows the cheap order; another is inserted.
    const qm_testing::command_result inserted = postgres().run_sql(
        "INSERT INTO orders (order_id) VALUES (5); INSERT INTO orders (order_id) VALUES (50);"
        "SELECT string_agg(order_id::text, ',') FROM orders;");
    ASSERT_EQ(inserted.exit_code, 0) << inserted.errors;
    EXPECT_NE(inserted.output.find("50"), std::string::npos) << inserted.output;
    EXPECT_EQ(inserted.output.find("5,"), std::string::npos) << inserted.output;
}

// A PostgreSQL trigger's WHEN condition, typed on the trigger page with a
// column from the editor's tree: its When Expression is made in one step,
// undone and redone with the page following.
TEST_F(ProgramCheckConstraintTest, ATriggersWhenConditionIsTypedBesideTheTablesColumnsInOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* trigger = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create Trigger");
        trigger = opf::framework::instance().create_object(nbx::meta_type::trigger, tableNamed("ORDERS"));
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    select(trigger);
    auto* page = pageOf<pages::triggers::CPPTrigger>(frame(), "Trigger");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->whenExpression(), nullptr) << "PostgreSQL's trigger page has the When row";
    widgets::ExpressionEdit* edit = page->whenExpression()->edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisibleTo(page));
    EXPECT_EQ(edit->text(), "");
    const QList<QTreeWidgetItem*> items = edit->tree()->findItems("CUSTOMER_CUSTOMER_ID", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "the owner table's columns";
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    edit->editor()->setFocus();
    QTest::keyClicks(edit->editor(), "NEW.");
    edit->tree()->scrollToItem(items.front());
    const QPoint at = edit->tree()->visualItemRect(items.front()).center();
    QTest::mouseClick(edit->tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(edit->tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClicks(edit->editor(), " IS NOT NULL");
    EXPECT_EQ(trigger->child_at(223, 0), nullptr) << "nothing is applied while typing";
    // Leaving the editor for the name applies it.
    auto* name = controlOf<QLineEdit>(page, 1808);
    QTest::mouseClick(name, Qt::LeftButton);
    name->setFocus();
    QApplication::processEvents();
    const opf::object* when = trigger->child_at(223, 0);
    ASSERT_NE(when, nullptr) << edit->refusal().toStdString();
    EXPECT_EQ(opf::value_of<std::string>(*when, 191), "NEW.CUSTOMER_CUSTOMER_ID IS NOT NULL");
    EXPECT_EQ(lastUndoName(), "Change When Expression");
    screenshot("trigger-when-program-postgresql");
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(trigger->child_at(223, 0), nullptr);
    EXPECT_EQ(edit->text(), "") << "undo empties the editor";
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "NEW.CUSTOMER_CUSTOMER_ID IS NOT NULL") << "redo shows it again";
}

}  // namespace
}  // namespace qm::program
