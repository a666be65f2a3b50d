// A view's SELECT built through its pages in the program's whole window:
// the empty view made in the explorer and named on its page, from the view
// page's go-to cell to the select's pages, two tables added and aliased on
// the From page, a column of each on the Select page (DISTINCT, and the
// references rewritten as Include Table and Include Schema change), the
// join and a filter typed on the Where page, the order on the Order By
// page, undone and redone with the frame's commands; the model saved and
// quillmarsh-ddl's script run on PostgreSQL and MariaDB, where the view
// returns the rows expected and the catalog lists the view's columns; then
// a FROM item's Parent link leads to its table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "framework/binding/hyperlink.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "quillmarsh_ddl_run.h"
#include "require_server.h"
#include "framework/binding/combo_functions.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"
#include "selects/select_column_page.h"
#include "selects/select_columns_page.h"
#include "selects/select_expression_page.h"
#include "selects/select_from_page.h"
#include "selects/select_from_relation_page.h"
#include "selects/select_grids.h"
#include "support/window_fixture.h"
#include "view_pages_servers.h"
#include "views/view_page.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using pages::SelectPageGrid;
using pages::testing::pageOf;
namespace sc = pages::select_columns_page;
namespace sf = pages::select_from_page;

// Bob has two orders past 10: only DISTINCT gives him one row.
constexpr const char* kJoinedRows =
    "INSERT INTO CUSTOMER (CUSTOMER_ID, NAME) VALUES (1, 'Ann'), (2, 'Bob');\n"
    "INSERT INTO ORDERS (ORDER_ID, CUSTOMER_CUSTOMER_ID) VALUES (10, 1), (11, 2), (12, 1), (13, 2);\n";
constexpr const char* kJoinedWhere = "C.CUSTOMER_ID = O.CUSTOMER_CUSTOMER_ID AND O.ORDER_ID > 10";
constexpr const char* kJoinedOrderBy = "C.NAME";
constexpr std::uint32_t kDistinct = 778;

struct SelectServerCase {
    const char* file;
    const char* server;
    const char* rows;     // what the view returns, as the server's client prints it
    const char* columns;  // the catalog's query for the view's column names, in order
};

class ProgramSelectPagesTest : public shell::testing::WindowTest, public ::testing::WithParamInterface<SelectServerCase> {
protected:
    void runFrameCommand(int command) {
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Makes a view as the user does, Ctrl+Enter on the explorer's category,
    // and answers the new row's text.
    QString newViewInExplorer() {
        clickObjectPath({"View"});
        const QStringList before = rowsUnder({"View"});
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        const QStringList after = rowsUnder({"View"});
        EXPECT_EQ(after.size(), before.size() + 1) << after.join(", ").toStdString();
        for (const QString& row : after)
            if (!before.contains(row)) return row;
        return {};
    }
    QStringList listTexts(SelectPageGrid* grid) {
        QStringList out;
        for (int row = 0; row < grid->rowCount(); ++row) out << grid->item(row, 1)->text();
        return out;
    }
    void activate() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    int rowNamed(SelectPageGrid* grid, const QString& text) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, grid->textColumn())->text() == text) return row;
        ADD_FAILURE() << "no row " << text.toStdString();
        return 0;
    }
    void chooseRows(SelectPageGrid* grid, const QStringList& texts) {
        activate();
        bool first = true;
        for (const QString& text : texts) {
            const int row = rowNamed(grid, text);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers{} : Qt::ControlModifier,
                              grid->visualItemRect(grid->item(row, grid->textColumn())).center());
            first = false;
        }
        QApplication::processEvents();
    }
    void clickButton(pages::CnubixPropPage& page, int id) {
        auto* button = qobject_cast<QPushButton*>(page.control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    void editCell(SelectPageGrid* grid, int row, int column, const QString& text) {
        activate();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
        QApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid) << "no cell editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Types the clause on its page; leaving the tab applies it.
    void typeClause(const QString& tab, const QString& text) {
        auto* page = pageOf<pages::CnubixSelectExpressionPP>(frame(), tab);
        ASSERT_NE(page, nullptr);
        activate();
        page->editor()->setFocus();
        QTest::keyClicks(page->editor(), text);
        ASSERT_NE(pageOf<pages::CnubixSelectColumnsPP>(frame(), "Select"), nullptr);
        EXPECT_EQ(lastUndoName(), "Change Expression");
    }
};

class ProgramSelectColumnTypesTest : public shell::testing::WindowTest {};

TEST_P(ProgramSelectPagesTest, AViewBuiltOnItsSelectPagesRunsOnTheServerAndReturnsTheRows) {
    const SelectServerCase& c = GetParam();
    const QString model = examplePath(c.file);
    start({model});
    opf::model* m = currentModel();
    const QString made = newViewInExplorer();
    ASSERT_FALSE(made.isEmpty());
    clickObjectPath({"View", made});
    QApplication::processEvents();
    auto* viewPage = pageOf<pages::CnubixViewPP>(frame(), "View");
    ASSERT_NE(viewPage, nullptr);
    const opf::object* view = viewPage->firstObject();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(lastUndoName(), "Create New View");
    pages::testing::typeText(frame(), pages::testing::controlOf<QLineEdit>(viewPage, pages::view_page::name), "V_JOINED");
    ASSERT_EQ(opf::object_name(view), "V_JOINED");
    pages::CnubixViewSelectsGridWnd* selects = viewPage->selectsGrid();
    ASSERT_EQ(selects->rowCount(), 1);
    opf::object* select = selects->selectOf(0);
    QTest::mouseClick(selects->viewport(), Qt::LeftButton, {},
                      selects->visualItemRect(selects->item(0, 2)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == opf::object_name(select); }, 3000));

    auto* from = pageOf<pages::CnubixSelectFromPP>(frame(), "From");
    ASSERT_NE(from, nullptr);
    chooseRows(from->availableGrid(), {"CUSTOMER", "ORDERS"});
    clickButton(*from, sf::add);
    ASSERT_EQ(from->fromList()->rowCount(), 2);
    editCell(from->fromList(), from->fromList()->item(0, 1)->text() == "CUSTOMER" ? 0 : 1, 2, "C");
    editCell(from->fromList(), from->fromList()->item(0, 1)->text() == "ORDERS" ? 0 : 1, 2, "O");
    screenshot(QString("program-select-from-") + c.file);

    auto* columns = pageOf<pages::CnubixSelectColumnsPP>(frame(), "Select");
    ASSERT_NE(columns, nullptr);
    auto* includeTable = pages::testing::controlOf<QCheckBox>(columns, sc::includeTable);
    auto* includeSchema = pages::testing::controlOf<QCheckBox>(columns, sc::includeSchema);
    ASSERT_TRUE(includeTable->isChecked());
    ASSERT_TRUE(includeSchema->isChecked());
    chooseRows(columns->availableGrid(), {"CUSTOMER.NAME", "ORDERS.CUSTOMER_CUSTOMER_ID"});
    clickButton(*columns, sc::add);
    // Written through the alias; these tables have no schema to add.
    EXPECT_EQ(listTexts(columns->selectList()), (QStringList{"C.NAME", "O.CUSTOMER_CUSTOMER_ID"}));
    pages::testing::clickBox(pages::testing::controlOf<QCheckBox>(columns, sc::distinct));
    EXPECT_TRUE(nbx::NBXObject::boolProp(select, kDistinct, false));

    // Include Table off: bare names, and Include Schema goes off with it.
    pages::testing::clickBox(includeTable);
    EXPECT_EQ(lastUndoName(), "Revaluate Simple Expressions");
    EXPECT_EQ(listTexts(columns->selectList()), (QStringList{"NAME", "CUSTOMER_CUSTOMER_ID"}));
    EXPECT_FALSE(includeSchema->isChecked());
    EXPECT_FALSE(includeSchema->isEnabled());
    const int steps = pages::testing::undoSteps(*m);
    pages::testing::clickBox(includeSchema);  // disabled: takes no click
    EXPECT_EQ(pages::testing::undoSteps(*m), steps);
    // Back on: qualified again; Include Schema adds nothing without a schema.
    pages::testing::clickBox(includeTable);
    EXPECT_EQ(listTexts(columns->selectList()), (QStringList{"C.NAME", "O.CUSTOMER_CUSTOMER_ID"}));
    ASSERT_TRUE(includeSchema->isEnabled());
    pages::testing::clickBox(includeSchema);
    EXPECT_TRUE(includeSchema->isChecked());
    EXPECT_EQ(listTexts(columns->selectList()), (QStringList{"C.NAME", "O.CUSTOMER_CUSTOMER_ID"}));
    screenshot(QString("program-select-columns-") + c.file);

    typeClause("Where", kJoinedWhere);
    typeClause("Order By", kJoinedOrderBy);
    // The ORDER BY undone and redone through the frame.
    runFrameCommand(shell::command::editUndo);
    auto* orderBy = pageOf<pages::CnubixSelectExpressionPP>(frame(), "Order By");
    ASSERT_NE(orderBy, nullptr);
    EXPECT_EQ(orderBy->expressionObject(), nullptr);
    EXPECT_TRUE(orderBy->editor()->script().isEmpty());
    runFrameCommand(shell::command::editRedo);
    ASSERT_NE(orderBy->expressionObject(), nullptr);
    EXPECT_EQ(orderBy->editor()->script().toStdString(), kJoinedOrderBy);
    screenshot(QString("program-select-order-by-") + c.file);

    runFrameCommand(shell::command::fileSave);
    const DdlRun ddl = quillmarshDdl(model);
    ASSERT_EQ(ddl.status, 0) << ddl.errors.toStdString();
    const std::string script = ddl.script.toStdString();
    ASSERT_NE(script.find("V_JOINED"), std::string::npos) << script;

    ASSERT_NE(script.find("DISTINCT"), std::string::npos) << script;

    const bool postgresql = std::string(c.server) == "PostgreSQL";
    if (postgresql)
        QM_REQUIRE_TEST_SERVER(viewPagesPostgres(), "PostgreSQL");
    else
        QM_REQUIRE_TEST_SERVER(viewPagesMariadb(), "MariaDB");
    const auto runSql = [&](const std::string& sql) {
        return postgresql ? viewPagesPostgres().run_sql(sql) : viewPagesMariadb().run_sql(sql);
    };
    // The view's statement comes after the tables' in the script; the rows
    // go in before it is queried.
    const std::string run = script + "\n" + kJoinedRows + "SELECT * FROM V_JOINED;\n";
    const qm_testing::command_result ran =
        runSql(postgresql ? "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + run
                          : "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + run);
    ASSERT_TRUE(ran.ok()) << ran.errors << "\n" << script;
    const std::string rows(c.rows);
    ASSERT_GE(ran.output.size(), rows.size()) << ran.output;
    EXPECT_EQ(ran.output.substr(ran.output.size() - rows.size()), rows) << ran.output;

    // The server's view has the columns the model's view has, in its order.
    std::string modelled;
    for (const opf::object* child : view->children())
        if (child->type() == nbx::meta_type::view_column) modelled += QString::fromStdString(opf::object_name(child)).toLower().toStdString() + "\n";
    EXPECT_EQ(modelled, "name\ncustomer_customer_id\n");
    const qm_testing::command_result catalog = runSql(c.columns);
    ASSERT_TRUE(catalog.ok()) << catalog.errors;
    EXPECT_EQ(QString::fromStdString(catalog.output).toLower().toStdString(), modelled);

    // From the FROM item's page, its Parent link leads to the table it reads.
    frame().SelectObjects(shell::singleObjectRequest({select}));
    QApplication::processEvents();
    from = pageOf<pages::CnubixSelectFromPP>(frame(), "From");
    ASSERT_NE(from, nullptr);
    const int customer = rowNamed(from->fromList(), "CUSTOMER");
    QTest::mouseClick(from->fromList()->viewport(), Qt::LeftButton, {},
                      from->fromList()->visualItemRect(from->fromList()->item(customer, 3)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == "C"; }, 3000)) << selectedName();
    auto* item = pageOf<pages::CnubixSelectFromRelationPP>(frame(), "From");
    ASSERT_NE(item, nullptr);
    pages::CnubixHyperlink* parent =
        pages::CnubixHyperlink::attachTo(item->control(pages::select_from_relation_page::parentLabel));
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->targetObject(), tableNamed("CUSTOMER"));
    QTest::mouseClick(&parent->label(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == "CUSTOMER"; }, 3000)) << selectedName();
}

INSTANTIATE_TEST_SUITE_P(Servers, ProgramSelectPagesTest,
                         ::testing::Values(SelectServerCase{"orders-postgresql.nbx", "PostgreSQL", "Ann|1\nBob|2\n",
                                                            "SELECT column_name FROM information_schema.columns WHERE "
                                                            "lower(table_name) = 'v_joined' ORDER BY ordinal_position;"},
                                           SelectServerCase{"orders-mysql.nbx", "MariaDB", "Ann\t1\nBob\t2\n",
                                                            "USE qm_test;\nSELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                                            "WHERE TABLE_SCHEMA = 'qm_test' AND LOWER(TABLE_NAME) = "
                                                            "'v_joined' ORDER BY ORDINAL_POSITION;"}),
                         [](const auto& info) { return std::string(info.param.server); });

// The Column page of a select column, reached through the program: the
// model's Types without the internal ones, but for the column's own.
TEST_F(ProgramSelectColumnTypesTest, AnInternalTypeIsOfferedOnlyToTheColumnThatHasIt) {
    constexpr std::uint32_t kInternal = 362;
    constexpr std::uint32_t kDatatype = 236;
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    std::vector<opf::object*> types;
    for (opf::object* child : m->as_object()->children())
        if (child->type() == 55 && !nbx::NBXObject::boolProp(child, kInternal, false) && types.size() < 2)
            types.push_back(child);
    ASSERT_EQ(types.size(), 2u);
    opf::object* column = nullptr;
    {
        opf::transaction_object transaction(m, "Fixture");
        opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("V_TYPED")));
        ASSERT_GT(view->num_children_of_type(nbx::meta_type::select), 0u);
        opf::object* select = view->child_at(nbx::meta_type::select, 0);
        column = opf::framework::instance().create_object(nbx::meta_type::expression_column, select);
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(column->set_property(191, opf::string_property("1 + 1")));
        for (opf::object* t : types) ASSERT_TRUE(t->set_property(kInternal, opf::bool_property(true)));
        ASSERT_TRUE(column->set_property(kDatatype, opf::reference_property(types[0])));
        ASSERT_TRUE(transaction.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({column}));
    QApplication::processEvents();
    auto* page = pageOf<pages::CnubixSelectColumnPP>(frame(), "Column");
    ASSERT_NE(page, nullptr);
    auto* combo = qobject_cast<QComboBox*>(page->control(pages::select_column_page::type));
    ASSERT_NE(combo, nullptr);
    EXPECT_GE(pages::findComboItemByData(*combo, types[0]), 0) << "the column's own";
    EXPECT_LT(pages::findComboItemByData(*combo, types[1]), 0) << "another internal type";
    EXPECT_EQ(pages::comboItemObject(*combo, combo->currentIndex()), types[0]);
    screenshot("program-select-column-types");
}

}  // namespace
}  // namespace qm::program
