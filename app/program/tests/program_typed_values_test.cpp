// Typed values in the program's whole window, its explorer trees among the
// parts: a click on another object that ends an edit applies the edit and
// selects what was clicked, though the edit moves the edited object to
// another place in the tree; Ctrl+S while the cursor is still in a field
// saves the typed value.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/prop_page.h"
#include "opf/model.h"
#include "page_driving.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

constexpr int kTypedNameEdit = 1808;

class ProgramTypedValuesTest : public WindowTest {
protected:
    void click(const QStringList& path) {
        clickObjectPath(path);
        QApplication::processEvents();
    }
};

// A click on another table that ends a rename selects the table clicked,
// though the renamed one takes a new place among the tables meanwhile.
TEST_F(ProgramTypedValuesTest, AClickThatEndsARenameSelectsWhatWasClicked) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Table", "CUSTOMER"});
    pages::CnubixPropPage* table = pages::testing::pageOf(frame(), "Table");
    ASSERT_NE(table, nullptr);
    auto* name = pages::testing::controlOf<QLineEdit>(table, kTypedNameEdit);
    ASSERT_NE(name, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "ZZ_CUSTOMER");
    // PRODUCT where the user sees it, below CUSTOMER until the rename lands.
    click({"Table", "PRODUCT"});
    EXPECT_NE(tableNamed("ZZ_CUSTOMER"), nullptr) << "the rename was applied";
    EXPECT_EQ(selectedName(), "PRODUCT");
    const QStringList rows = rowsUnder({"Table"});
    EXPECT_EQ(rows.indexOf("PRODUCT") + 1, rows.indexOf("ZZ_CUSTOMER")) << rows.join(',').toStdString();
}

// Ctrl+S with the cursor still in the Table page's name: the file holds
// the name typed, and the field keeps the caret.
TEST_F(ProgramTypedValuesTest, CtrlSInAFieldSavesTheValueTypedThere) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    click({"Table", "ORDERS"});
    pages::CnubixPropPage* table = pages::testing::pageOf(frame(), "Table");
    ASSERT_NE(table, nullptr);
    auto* name = pages::testing::controlOf<QLineEdit>(table, kTypedNameEdit);
    pages::testing::typeAndLeave(frame(), name, "ORDER_BOOK", pages::testing::Leave::save, nullptr);
    EXPECT_NE(tableNamed("ORDER_BOOK"), nullptr);
    EXPECT_EQ(pages::testing::readBack(model,
                                       [](opf::model& m) {
                                           return std::string(pages::testing::tableIn(m, "ORDER_BOOK") != nullptr
                                                                  ? "renamed"
                                                                  : "<not renamed>");
                                       }),
              "renamed")
        << "the saved file holds the name typed";
    EXPECT_EQ(QApplication::focusWidget(), name) << "the user goes on where they were";
}

}  // namespace
}  // namespace qm::program
