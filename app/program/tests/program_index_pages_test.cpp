// The index pages with every part the program installs: an index made with
// the explorer's New shows its Index and Members pages, a member added and
// sorted down on the Members page, its go-to arrow selecting the member,
// whose Index Member page shows it; the frame's Undo takes the steps back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/index_edits.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using nbx::NBXIndexEdits;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using shell::testing::WindowTest;

class ProgramIndexPagesTest : public WindowTest {
protected:
    pages::CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return *bar->sheet();
    }
    QStringList tabs() const { return shell::testing::sheetTabs(sheet()); }
    CnubixPropPage* page(const QString& caption) { return shell::testing::activateSheetTab(sheet(), caption); }
    void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void undoOnce() {
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        settle();
    }
    static void clickCell(QTableWidget& grid, int row, int column) {
        ASSERT_NE(grid.item(row, column), nullptr);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, column)).center());
    }
};

TEST_F(ProgramIndexPagesTest, AnIndexMadeInTheExplorerIsEditedOnItsPagesAndItsMemberOnItsOwn) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::vector<opf::object*> before = orders->children();
    // The program's trees list tables under "Table" with their schema's prefix.
    QString table;
    for (const QString& row : rowsUnder({"Table"}))
        if (row.section('.', -1) == "ORDERS") table = row;
    ASSERT_FALSE(table.isEmpty()) << rowsUnder({"Table"}).join(',').toStdString();
    clickObjectPath({"Table", table, "Indexes"});
    QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    opf::object* index = nullptr;
    for (opf::object* child : orders->children())
        if (child->type() == 11 && std::find(before.begin(), before.end(), child) == before.end()) index = child;
    ASSERT_NE(index, nullptr) << "the explorer's New made an index";
    clickObjectPath({"Table", table, "Indexes", QString::fromStdString(opf::object_name(index))});
    settle();
    ASSERT_GE(tabs().size(), 2);
    EXPECT_EQ(tabs().mid(0, 2), (QStringList{"Index", "Members"}));

    CnubixPropPage* members = page("Members");
    ASSERT_NE(members, nullptr);
    auto* available = members->findChild<QTableWidget*>("availableColumnsGrid");
    auto* grid = members->findChild<QTableWidget*>("membersGrid");
    ASSERT_NE(available, nullptr);
    ASSERT_NE(grid, nullptr);
    int row = -1;
    for (int r = 0; r < available->rowCount(); ++r)
        if (available->item(r, 1)->text() == "ORDERED_ON") row = r;
    ASSERT_GE(row, 0);
    clickCell(*available, row, 1);
    QTest::mouseDClick(available->viewport(), Qt::LeftButton, {},
                       available->visualItemRect(available->item(row, 1)).center());
    settle();
    ASSERT_EQ(NBXIndexEdits::members(index).size(), 1u);
    opf::object* member = NBXIndexEdits::members(index).front();
    ASSERT_EQ(grid->rowCount(), 1);
    clickCell(*grid, 0, 2);  // D
    settle();
    EXPECT_TRUE(NBXIndexEdits::descending(member));
    screenshot("program-index-members");

    clickCell(*grid, 0, grid->columnCount() - 1);  // the go-to arrow
    settle();
    CnubixPropPage* memberPage = page("Index Member");
    ASSERT_NE(memberPage, nullptr) << tabs().join(',').toStdString();
    ASSERT_EQ(memberPage->objects().size(), 1u);
    EXPECT_EQ(memberPage->objects().front(), member);
    EXPECT_EQ(memberPage->dialogId(), 1740);
    auto* link = qobject_cast<QLabel*>(memberPage->control(1561));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text().remove('&'), "ORDERED_ON");
    auto* descending = qobject_cast<QCheckBox*>(memberPage->control(1889));
    ASSERT_NE(descending, nullptr);
    EXPECT_EQ(descending->checkState(), Qt::Checked);
    screenshot("program-index-member");

    undoOnce();
    EXPECT_FALSE(NBXIndexEdits::descending(member));
    EXPECT_EQ(descending->checkState(), Qt::Unchecked) << "the member page follows the frame's Undo";
    undoOnce();
    EXPECT_TRUE(NBXIndexEdits::members(index).empty());
}

}  // namespace
}  // namespace qm::program
