// The pages of key members and comments, and the foreign-key column conflict
// dialog, with every part the program installs: the explorer's selection of
// a key shows its Members page, whose edits the frame's Undo takes back; a
// migrated column renamed to the name of one of its table's own columns
// asks the conflict dialog, whose answer the model follows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/key_constraint_members.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
#include "page_driving.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using pages::CnubixPropPage;
using shell::testing::WindowTest;

class ProgramTableObjectsTest : public WindowTest {
protected:
    QStringList tabs() const { return pages::testing::tabsOf(*pages::testing::sheetOf(frame())); }
    CnubixPropPage* page(const QString& caption) { return pages::testing::pageOf(frame(), caption); }
    static void doubleClickRow(QTableWidget* grid, const QString& text) {
        ASSERT_NE(grid, nullptr);
        const QList<QTableWidgetItem*> found = grid->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        const QPoint at = grid->visualItemRect(found.front()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Types the name into the page's name edit and ends it with Return.
    void rename(CnubixPropPage* p, const QString& name) {
        auto* edit = qobject_cast<QLineEdit*>(p->control(1808));
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static std::vector<std::string> memberNames(const opf::object* key) {
        std::vector<std::string> out;
        for (const opf::object* c : nbx::NBXKeyConstraintMembers::members(key)) out.push_back(opf::object_name(c));
        return out;
    }
};

TEST_F(ProgramTableObjectsTest, AKeySelectedInTheExplorerTakesAMemberOnItsMembersPageAndUndoTakesItBack) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", "ORDERS", "Key Constraints", "PK_ORDERS"});
    QApplication::processEvents();
    ASSERT_GE(tabs().size(), 2);
    EXPECT_EQ(tabs().mid(0, 2), (QStringList{"Key", "Members"}));
    CnubixPropPage* members = page("Members");
    ASSERT_NE(members, nullptr);
    opf::object* key = members->firstObject();
    ASSERT_NE(key, nullptr);
    // The shared member grids stand in the places of 1013 and 1077.
    doubleClickRow(members->findChild<QTableWidget*>("availableColumnsGrid"), "ORDERED_ON");
    EXPECT_EQ(memberNames(key), (std::vector<std::string>{"ORDER_ID", "ORDERED_ON"}));
    EXPECT_EQ(lastUndoName(), "Add Key Constraint Member");
    screenshot("program-key-members");
    // The frame's Undo.
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(memberNames(key), std::vector<std::string>{"ORDER_ID"});
    auto* grid = members->findChild<QTableWidget*>("membersGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1) << "the grid follows the frame's Undo";
}

// The program's own Comment page: white space only is no comment.
TEST_F(ProgramTableObjectsTest, TheCommentPageOfTheProgramDeletesACommentOfWhiteSpace) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    CnubixPropPage* comment = page("Comment");
    ASSERT_NE(comment, nullptr);
    auto* edit = qobject_cast<QPlainTextEdit*>(comment->control(1048));
    ASSERT_NE(edit, nullptr) << "the comment page of the table family, not the plain text page";
    opf::object* orders = tableNamed("ORDERS");
    edit->setFocus();
    QTest::keyClicks(edit, "Placed orders");
    page("Table");
    EXPECT_EQ(opf::value_of<std::string>(*orders, 39), "Placed orders");
    comment = page("Comment");
    edit = qobject_cast<QPlainTextEdit*>(comment->control(1048));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "  ");
    page("Table");
    EXPECT_FALSE(orders->has_local_property(39));
}

// A column's default typed on its Column page, its Default object reached by
// the "Default:" link and given another value on the Default page; then a LOB
// column's storage reached the same way on Oracle.
TEST_F(ProgramTableObjectsTest, TheColumnPagesLinksLeadToTheDefaultAndLobStoragePages) {
    start({examplePath("orders-postgresql.nbx")});
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDER_ID"});
    QApplication::processEvents();
    CnubixPropPage* column = page("Column");
    ASSERT_NE(column, nullptr);
    auto* combo = qobject_cast<QComboBox*>(column->control(1878));
    ASSERT_NE(combo, nullptr);
    pages::testing::typeText(frame(), combo->lineEdit(), "7");
    opf::object* id = opf::child_by_name(tableNamed("ORDERS"), "ORDER_ID", 7);
    ASSERT_NE(id, nullptr);
    auto* link = qobject_cast<QLabel*>(column->control(1008));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    CnubixPropPage* defaultPage = page("Default");
    ASSERT_NE(defaultPage, nullptr) << tabs().join(',').toStdString();
    pages::testing::typeText(frame(), qobject_cast<QLineEdit*>(defaultPage->control(1554)), "8");
    EXPECT_EQ(opf::value_of<std::string>(*id, 811), "8");
    screenshot("program-default-page");
    TearDown();
    SetUp();

    start({examplePath("orders-oracle.nbx")});
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDERED_ON"});
    QApplication::processEvents();
    column = page("Column");
    ASSERT_NE(column, nullptr);
    pages::testing::chooseItem(qobject_cast<QComboBox*>(column->control(1042)), "CLOB");
    link = qobject_cast<QLabel*>(column->control(1247));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisibleTo(column)) << "a CLOB column has its LOB storage";
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    CnubixPropPage* lob = page("Lob Storage");
    ASSERT_NE(lob, nullptr) << tabs().join(',').toStdString();
    auto* item = qobject_cast<QLabel*>(lob->control(1305));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "ORDERED_ON");
    // Its "Same As" offers the clauses of ORDERS' other LOB columns: none yet.
    auto* sameAs = qobject_cast<QComboBox*>(lob->control(1296));
    ASSERT_NE(sameAs, nullptr);
    EXPECT_TRUE(sameAs->isVisibleTo(lob));
    EXPECT_EQ(sameAs->count(), 1);
    EXPECT_EQ(sameAs->currentText(), "<None>");
}

// On their Column pages, ORDERS' foreign key is given its parent's name
// CUSTOMER_ID, then CUSTOMER's key column is renamed ORDERED_ON, the name of
// a column ORDERS has of its own: the column migrating into ORDERS would
// take it, the model asks, and the dialog gives the migrating column the
// rolename typed there.
TEST_F(ProgramTableObjectsTest, RenamingAKeyColumnToTheNameOfAChildsOwnColumnAsksTheConflictDialog) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* fk = opf::child_by_name(orders, "CUSTOMER_CUSTOMER_ID", 7);
    ASSERT_NE(fk, nullptr);
    clickObjectPath({"Table", "ORDERS", "Columns", "CUSTOMER_CUSTOMER_ID"});
    QApplication::processEvents();
    CnubixPropPage* column = page("Column");
    ASSERT_NE(column, nullptr);
    rename(column, "CUSTOMER_ID");
    ASSERT_EQ(opf::object_name(fk), "CUSTOMER_ID");
    ASSERT_TRUE(shown().empty());
    clickObjectPath({"Table", "CUSTOMER", "Columns", "CUSTOMER_ID"});
    QApplication::processEvents();
    column = page("Column");
    ASSERT_NE(column, nullptr);
    QString prompt;
    bool cancelEnabled = false;
    answerNext([&](QDialog& dialog) {
        if (auto* label = dialog.findChild<QLabel*>("control1163")) prompt = label->text();
        auto* rolename = dialog.findChild<QRadioButton*>("control1161");
        auto* name = dialog.findChild<QLineEdit*>("control1010");
        auto* ok = dialog.findChild<QAbstractButton*>("control1");
        auto* cancel = dialog.findChild<QAbstractButton*>("control2");
        if (rolename == nullptr || name == nullptr || ok == nullptr || cancel == nullptr) {
            ADD_FAILURE() << "not the conflict dialog: " << dialog.metaObject()->className();
            dialog.reject();
            return static_cast<int>(QDialog::Rejected);
        }
        QTest::mouseClick(rolename, Qt::LeftButton, {}, QPoint(6, rolename->height() / 2));
        QTest::keyClicks(name, "BUYER_ID");
        cancelEnabled = cancel->isEnabled();
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog.result();
    });
    rename(column, "ORDERED_ON");

    ASSERT_FALSE(shown().empty()) << "the model asked; FK now " << opf::object_name(fk);
    EXPECT_EQ(shown().back().kind, "qm::pages::CnubixFKExceptionDlg");
    EXPECT_EQ(shown().back().title, "Quillmarsh Exception");
    EXPECT_EQ(prompt.toStdString(),
              "Migrating column ORDERED_ON from CUSTOMER to ORDERS:  Table ORDERS already has a non-FK column with the "
              "same name.  Would you like to:");
    EXPECT_TRUE(cancelEnabled);
    EXPECT_EQ(opf::object_name(fk), "BUYER_ID") << "the migrating column took the rolename";
    EXPECT_NE(opf::child_by_name(orders, "ORDERED_ON", 7), nullptr) << "the table's own column stays";
}

}  // namespace
}  // namespace qm::program
