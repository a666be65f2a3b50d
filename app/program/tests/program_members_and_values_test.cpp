// With every part the program installs: on DB2 for z/OS an index made with
// the explorer's New sorts its member from the Members page's Sort
// drop-down; on MySQL a column made ENUM takes a valid-values list that
// Ctrl+click on its values label makes; a check constraint's "&Create
// New..." makes its valid-values list and the sheet shows that list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_page.h"
#include "nbx/index_edits.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "support/window_fixture.h"
#include "widgets/hyperlink_label.h"

namespace qm::program {
namespace {

using namespace pages::testing;
using nbx::NBXIndexEdits;
using shell::testing::WindowTest;

class ProgramMembersAndValuesTest : public WindowTest {
protected:
    QString tableRow(const QString& name) const {
        for (const QString& row : rowsUnder({"Table"}))
            if (row.section('.', -1) == name) return row;
        return {};
    }
    void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void frameUndo() {
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        settle();
    }
    // Chooses the item the combo lists under that text, whatever its case.
    static void chooseAnyCase(QComboBox* combo, const QString& text) {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(text, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << text.toStdString();
        chooseItem(combo, combo->itemText(row));
    }
};

TEST_F(ProgramMembersAndValuesTest, OnDb2ForZOsAnIndexMadeInTheExplorerSortsItsMemberFromTheSortDropDown) {
    start({examplePath("orders-db2zos.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::vector<opf::object*> before = orders->children();
    const QString table = tableRow("ORDERS");
    ASSERT_FALSE(table.isEmpty());
    clickObjectPath({"Table", table, "Indexes"});
    QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    opf::object* index = nullptr;
    for (opf::object* child : orders->children())
        if (child->type() == 11 && std::find(before.begin(), before.end(), child) == before.end()) index = child;
    ASSERT_NE(index, nullptr) << "the explorer's New made an index";
    clickObjectPath({"Table", table, "Indexes", QString::fromStdString(opf::object_name(index))});
    settle();
    pages::CnubixPropPage* general = pageOf(frame(), "Index");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->dialogId(), 1733) << "DB2 for z/OS's index page";
    pages::CnubixPropPage* members = pageOf(frame(), "Members");
    ASSERT_NE(members, nullptr);
    auto* available = members->findChild<QTableWidget*>("availableColumnsGrid");
    auto* grid = members->findChild<QTableWidget*>("membersGrid");
    ASSERT_NE(available, nullptr);
    ASSERT_NE(grid, nullptr);
    const QList<QTableWidgetItem*> found = available->findItems("ORDERED_ON", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    const QPoint at = available->visualItemRect(found.front()).center();
    QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, at);
    settle();
    ASSERT_EQ(NBXIndexEdits::members(index).size(), 1u);
    opf::object* member = NBXIndexEdits::members(index).front();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Sort");
    auto* sort = qobject_cast<QComboBox*>(grid->cellWidget(0, 2));
    ASSERT_NE(sort, nullptr) << "the Sort cell is a drop-down";
    chooseItem(sort, "DESC");
    EXPECT_TRUE(NBXIndexEdits::descending(member));
    EXPECT_EQ(lastUndoName(), "Change Index Member Sort Order");
    screenshot("program-index-members-sort-db2zos");
    frameUndo();
    EXPECT_FALSE(member->has_local_property(1003));
    EXPECT_EQ(qobject_cast<QComboBox*>(grid->cellWidget(0, 2))->currentText(), "") << "the cell follows the Undo";
}

TEST_F(ProgramMembersAndValuesTest, AMySqlEnumColumnTakesTheListItsValuesLabelMakes) {
    start({examplePath("orders-mysql.nbx")});
    const QString table = tableRow("ORDERS");
    ASSERT_FALSE(table.isEmpty());
    clickObjectPath({"Table", table, "Columns", "ORDERED_ON"});
    settle();
    pages::CnubixPropPage* col = pageOf(frame(), "Column");
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(col->control(1471)->isVisibleTo(col)) << "a date takes no list";
    chooseAnyCase(controlOf<QComboBox>(col, 1042), "enum");
    settle();
    col = pageOf(frame(), "Column");
    ASSERT_NE(col, nullptr);
    auto* label = controlOf<widgets::HyperlinkLabel>(col, 1472);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisibleTo(col)) << "ENUM takes its values from a list";
    opf::object* column = opf::child_by_name(tableNamed("ORDERS"), "ORDERED_ON", 7);
    ASSERT_NE(column, nullptr);
    const int steps = undoSteps(*currentModel());
    frame().activateWindow();
    QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier, QPoint(4, label->height() / 2));
    settle();
    auto* list = opf::value_of<opf::object*>(*column, 603, nullptr);
    ASSERT_NE(list, nullptr) << "Ctrl+click made the column's list";
    EXPECT_EQ(list->type(), 44u);
    EXPECT_EQ(undoSteps(*currentModel()), steps + 1);
    screenshot("program-column-enum-values-mysql");
    frameUndo();
    EXPECT_EQ(opf::value_of<opf::object*>(*column, 603, nullptr), nullptr);
}

TEST_F(ProgramMembersAndValuesTest, ACheckConstraintsCreateNewMakesItsListAndTheSheetShowsIt) {
    start({examplePath("orders-postgresql.nbx")});
    const QString table = tableRow("ORDERS");
    clickObjectPath({"Table", table, "Columns", "ORDER_ID"});
    settle();
    pages::CnubixPropPage* col = pageOf(frame(), "Column");
    ASSERT_NE(col, nullptr);
    typeText(frame(), controlOf<QLineEdit>(col, 1656), "ORDER_ID > 0");
    opf::object* column = opf::child_by_name(tableNamed("ORDERS"), "ORDER_ID", 7);
    opf::object* check = column->child_at(47, 0);
    ASSERT_NE(check, nullptr);
    clickObjectPath({"Table", table, "Columns", "ORDER_ID", "Column Check Constraints",
                     QString::fromStdString(opf::object_name(check))});
    settle();
    pages::CnubixPropPage* page = pageOf(frame(), "Check Constraint");
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(controlOf<QRadioButton>(page, 1155), Qt::LeftButton, {}, QPoint(6, 6));
    settle();
    const int steps = undoSteps(*currentModel());
    QTest::mouseClick(controlOf<QPushButton>(page, 1473), Qt::LeftButton);
    settle();
    auto* list = opf::value_of<opf::object*>(*check, 573, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(undoSteps(*currentModel()), steps + 1);
    pages::CnubixPropPage* listPage = pageOf(frame(), "Valid Value List");
    ASSERT_NE(listPage, nullptr) << tabsOf(*sheetOf(frame())).join(',').toStdString();
    EXPECT_TRUE(listPage->containsObject(list)) << "the sheet shows the new list";
    screenshot("program-check-new-list");
}

}  // namespace
}  // namespace qm::program
