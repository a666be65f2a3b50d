// A function-based index member with every part the program installs: the
// Members page's "New Expression..." row asks for the expression and makes
// the member; its go-to arrow selects the member, whose Index Member page
// shows the expression beside the columns of the table and changes it when
// the editor is left; the frame's Undo takes both steps back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "indexes/index_members_page.h"
#include "nbx/index_edits.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/expression_edit/new_expression_dialogs.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::program {
namespace {

using nbx::NBXIndexEdits;
using pages::CnubixPropPage;

class ProgramIndexExpressionTest : public shell::testing::WindowTest {
protected:
    CnubixPropPage* page(const QString& caption) {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return bar != nullptr ? shell::testing::activateSheetTab(*bar->sheet(), caption) : nullptr;
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static void doubleClickCell(QTableWidget& grid, int row, int column) {
        ASSERT_NE(grid.item(row, column), nullptr);
        const QPoint at = grid.visualItemRect(grid.item(row, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        settle();
    }
};

TEST_F(ProgramIndexExpressionTest, NewExpressionMakesAMemberWhosePageEditsItBesideTheColumns) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* index = nullptr;
    {
        opf::transaction_object fixture(currentModel(), "Fixture Index");
        index = opf::framework::instance().create_object(11, orders);
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(index->set_property(1, opf::string_property("BY_UPPER_ID")));
        ASSERT_TRUE(fixture.commit());
    }
    settle();
    // Oracle's tables are listed under "Table" with their schema's prefix.
    const QStringList tables = rowsUnder({"Table"});
    const auto orderRow = std::find_if(tables.begin(), tables.end(), [](const QString& row) {
        return row.section('.', -1) == "ORDERS";
    });
    ASSERT_NE(orderRow, tables.end()) << tables.join(',').toStdString();
    clickObjectPath({"Table", *orderRow, "Indexes", "BY_UPPER_ID"});
    settle();
    auto* members = qobject_cast<pages::indexes::CnubixIndexMembersPP*>(page("Members"));
    ASSERT_NE(members, nullptr);
    QTableWidget& available = *members->availableGrid();
    QTableWidget& grid = *members->membersGrid();
    ASSERT_GT(available.rowCount(), 0);
    ASSERT_EQ(available.item(0, 1)->text(), "New Expression...");

    // The user's answer, once the dialog is up (a dialog that never comes
    // fails the test on asked).
    bool asked = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&asked, &answer] {
        auto* dialog = qobject_cast<widgets::CnubixNewExpressionOnlyDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        answer.stop();
        asked = true;
        dialog->editor()->setText("UPPER(ORDER_ID)");
        dialog->accept();
    });
    answer.start();
    doubleClickCell(available, 0, 1);
    answer.stop();
    ASSERT_TRUE(asked) << "the row asks for the expression";
    ASSERT_EQ(NBXIndexEdits::members(index).size(), 1u);
    opf::object* member = NBXIndexEdits::members(index).front();
    EXPECT_EQ(NBXIndexEdits::expressionText(member), "UPPER(ORDER_ID)");
    EXPECT_EQ(lastUndoName(), "Add Function-based Index Member");
    ASSERT_EQ(grid.rowCount(), 1);

    const QPoint arrow = grid.visualItemRect(grid.item(0, grid.columnCount() - 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, arrow);
    settle();
    CnubixPropPage* memberPage = page("Index Member");
    ASSERT_NE(memberPage, nullptr);
    ASSERT_EQ(memberPage->objects().size(), 1u);
    EXPECT_EQ(memberPage->objects().front(), member);
    auto* edit = memberPage->findChild<widgets::ExpressionEdit*>();
    ASSERT_NE(edit, nullptr) << "the expression is on the expression control";
    ASSERT_TRUE(edit->isVisibleTo(memberPage));
    EXPECT_EQ(edit->text(), "UPPER(ORDER_ID)");
    QStringList columns;
    for (int i = 0; i < edit->tree()->topLevelItemCount(); ++i) columns << edit->tree()->topLevelItem(i)->text(0);
    EXPECT_TRUE(columns.contains("ORDER_ID") && columns.contains("ORDERED_ON")) << columns.join(',').toStdString();

    frame().activateWindow();
    widgets::CnubixSQLEdit* editor = edit->editor();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor->viewport(), "LOWER(ORDER_ID)");
    settle();
    EXPECT_TRUE(editor->isModified());
    EXPECT_EQ(NBXIndexEdits::expressionText(member), "UPPER(ORDER_ID)") << "nothing applied while typing";
    // Leaving the editor applies it.
    frame().setFocus();
    editor->clearFocus();
    settle();
    EXPECT_EQ(NBXIndexEdits::expressionText(member), "LOWER(ORDER_ID)");
    EXPECT_EQ(lastUndoName(), "Change Index Member Expression");
    screenshot("program-index-expression-member");

    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    settle();
    EXPECT_EQ(edit->text(), "UPPER(ORDER_ID)") << "the page follows the frame's Undo";
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    settle();
    EXPECT_TRUE(NBXIndexEdits::members(index).empty());
}

}  // namespace
}  // namespace qm::program
