// A view's SELECT built through its pages in the program's whole window:
// from the view page's go-to cell to the select's pages, two tables added
// and aliased on the From page, a column of each on the Select page, the
// join and a filter typed on the Where page, the order on the Order By
// page, undone and redone with the frame's commands; the model saved and
// quillmarsh-ddl's script run on PostgreSQL and MariaDB, where the view
// returns the rows expected.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "quillmarsh_ddl_run.h"
#include "selects/select_columns_page.h"
#include "selects/select_expression_page.h"
#include "selects/select_from_page.h"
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

constexpr const char* kJoinedRows =
    "INSERT INTO CUSTOMER (CUSTOMER_ID, NAME) VALUES (1, 'Ann'), (2, 'Bob');\n"
    "INSERT INTO ORDERS (ORDER_ID, CUSTOMER_CUSTOMER_ID) VALUES (10, 1), (11, 2), (12, 1);\n";
constexpr const char* kJoinedWhere = "C.CUSTOMER_ID = O.CUSTOMER_CUSTOMER_ID AND O.ORDER_ID > 10";
constexpr const char* kJoinedOrderBy = "O.ORDER_ID";

struct SelectServerCase {
    const char* file;
    const char* server;
    const char* rows;  // what the view returns, as the server's client prints it
};

class ProgramSelectPagesTest : public shell::testing::WindowTest, public ::testing::WithParamInterface<SelectServerCase> {
protected:
    void runFrameCommand(int command) {
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
        QApplication::processEvents();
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

TEST_P(ProgramSelectPagesTest, AViewBuiltOnItsSelectPagesRunsOnTheServerAndReturnsTheRows) {
    const SelectServerCase& c = GetParam();
    const QString model = examplePath(c.file);
    start({model});
    opf::model* m = currentModel();
    {
        // The empty view the user starts from; the model gives it its one select.
        opf::transaction_object made(m, "Add View");
        opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("V_JOINED")));
        ASSERT_TRUE(made.commit());
    }
    clickObjectPath({"View", ".V_JOINED"});
    QApplication::processEvents();
    auto* viewPage = pageOf<pages::CnubixViewPP>(frame(), "View");
    ASSERT_NE(viewPage, nullptr);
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
    pages::testing::clickBox(pages::testing::controlOf<QCheckBox>(columns, sc::includeSchema));
    chooseRows(columns->availableGrid(), {"CUSTOMER.NAME", "ORDERS.ORDER_ID"});
    clickButton(*columns, sc::add);
    ASSERT_EQ(columns->selectList()->rowCount(), 2);
    EXPECT_EQ(columns->selectList()->item(0, 1)->text(), "C.NAME") << "written through the alias";
    EXPECT_EQ(columns->selectList()->item(1, 1)->text(), "O.ORDER_ID");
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

    const bool postgresql = std::string(c.server) == "PostgreSQL";
    if (!(postgresql ? viewPagesPostgres().running() : viewPagesMariadb().running())) {
        if (std::getenv("CI") != nullptr)
            FAIL() << "no " << c.server << " server: "
                   << (postgresql ? viewPagesPostgres().why_not() : viewPagesMariadb().why_not());
        GTEST_SKIP() << "no " << c.server << " server";
    }
    // The view's statement comes after the tables' in the script; the rows
    // go in before it is queried.
    const std::string run = script + "\n" + kJoinedRows + "SELECT * FROM V_JOINED;\n";
    const qm_testing::command_result ran =
        postgresql ? viewPagesPostgres().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + run)
                   : viewPagesMariadb().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + run);
    ASSERT_TRUE(ran.ok()) << ran.errors << "\n" << script;
    const std::string rows(c.rows);
    ASSERT_GE(ran.output.size(), rows.size()) << ran.output;
    EXPECT_EQ(ran.output.substr(ran.output.size() - rows.size()), rows) << ran.output;
}

INSTANTIATE_TEST_SUITE_P(Servers, ProgramSelectPagesTest,
                         ::testing::Values(SelectServerCase{"orders-postgresql.nbx", "PostgreSQL", "Bob|11\nAnn|12\n"},
                                           SelectServerCase{"orders-mysql.nbx", "MariaDB", "Bob\t11\nAnn\t12\n"}),
                         [](const auto& info) { return std::string(info.param.server); });

}  // namespace
}  // namespace qm::program
