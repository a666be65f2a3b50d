// The Revisions page in the real window: a table's revisions are created,
// edited cell by cell, reordered and cleared from the page's tool bar, each
// change one named transaction that undo takes back, the grid following the
// model's messages.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/revisions_page.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

class RevisionsPageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        clickObjectPath({"Tables", "ORDERS"});
        QApplication::processEvents();
        table_ = tableNamed("ORDERS");
        ASSERT_NE(table_, nullptr);
        ASSERT_TRUE(sheet().activatePage(dialog::revisions));
        QApplication::processEvents();
        page_ = dynamic_cast<CPPRevisions*>(sheet().activePage());
        ASSERT_NE(page_, nullptr) << "a single table's sheet shows its Revisions page";
        ASSERT_NE(page_->grid(), nullptr);
    }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    void command(int id) {
        QAction* act = page_->action(id);
        ASSERT_NE(act, nullptr) << id;
        ASSERT_TRUE(act->isEnabled()) << "command " << id << " is enabled";
        QWidget* button = page_->toolBar()->widgetForAction(act);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    std::vector<opf::object*> revisions() const {
        std::vector<opf::object*> out;
        opf::children_by_type(table_, out, revision::type);
        return out;
    }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = page_->grid()->item(row, column);
        return item != nullptr ? item->text() : QString("<no cell>");
    }
    // Types the text into the cell as the user does: the cell's editor
    // opens, the text replaces what it held, Return stores it.
    void typeIntoCell(int row, int column, const QString& text) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTableWidget* grid = page_->grid();
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor has the focus";
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    void selectRow(int row) {
        QTableWidget* grid = page_->grid();
        const QRect at = grid->visualItemRect(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
    }

    opf::object* table_ = nullptr;
    CPPRevisions* page_ = nullptr;
};

TEST_F(RevisionsPageTest, NewRevisionAddsARowWithItsDateAndSelectsIt) {
    EXPECT_EQ(page_->grid()->rowCount(), 0);
    EXPECT_FALSE(page_->action(revisionControl::remove)->isEnabled());
    EXPECT_FALSE(page_->control(revisionControl::clear)->isEnabled()) << "nothing to clear";
    command(revisionControl::create);
    ASSERT_EQ(revisions().size(), 1u);
    ASSERT_EQ(page_->grid()->rowCount(), 1);
    EXPECT_EQ(page_->rowObject(0), revisions()[0]);
    EXPECT_FALSE(cell(0, 0).isEmpty()) << "the model dates the revision";
    EXPECT_EQ(page_->selectedRevision(), revisions()[0]);
    EXPECT_TRUE(page_->action(revisionControl::remove)->isEnabled());
    EXPECT_FALSE(page_->action(revisionControl::moveUp)->isEnabled());
    EXPECT_FALSE(page_->action(revisionControl::moveDown)->isEnabled());
    EXPECT_EQ(lastUndoName(), "Create New Revision");

    // Undo takes the revision and its row away; redo brings both back.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(revisions().size(), 0u);
    EXPECT_EQ(page_->grid()->rowCount(), 0);
    currentModel()->redo();
    QApplication::processEvents();
    ASSERT_EQ(revisions().size(), 1u);
    EXPECT_EQ(page_->grid()->rowCount(), 1);
    EXPECT_EQ(page_->rowObject(0), revisions()[0]);
}

// Each edited column is its own named change, and undo shows the cell's old
// text again.
struct CellCase {
    int column;
    std::uint32_t propertyId;
    const char* undoName;
};
const CellCase kCells[] = {
    {1, revision::description, "Change Revision Description"},
    {2, revision::reason, "Change Revision Reason"},
};

TEST_F(RevisionsPageTest, AnEditedCellIsOneChangeNamedAfterItsColumn) {
    command(revisionControl::create);
    ASSERT_EQ(revisions().size(), 1u);
    opf::object* r = revisions()[0];
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(c.undoName);
        typeIntoCell(0, c.column, "Added the ship date");
        EXPECT_EQ(nbx::NBXObject::stringProp(r, c.propertyId), "Added the ship date");
        EXPECT_EQ(lastUndoName(), c.undoName);
        // An emptied cell removes the value; it never stores an empty text.
        typeIntoCell(0, c.column, "");
        EXPECT_EQ(r->get_local_property(c.propertyId), nullptr);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(cell(0, c.column), "Added the ship date") << "the grid follows undo";
    }
    // The date is the model's: its column takes no typing.
    EXPECT_FALSE(page_->grid()->item(0, 0)->flags() & Qt::ItemIsEditable);
    screenshot("grids-revisions-edited");
}

// A key typed into a cell opens its editor: an edit in progress, which the
// End Edit button stores.
TEST_F(RevisionsPageTest, EndEditStoresTheCellTypedInto) {
    command(revisionControl::create);
    ASSERT_EQ(revisions().size(), 1u);
    EXPECT_FALSE(page_->action(revisionControl::endEdit)->isEnabled()) << "nothing is being edited";
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTableWidget* grid = page_->grid();
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    // The first key opens the editor; the next ones go where the focus now is.
    QTest::keyClicks(grid, "A");
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "typing opened the cell's editor";
    QTest::keyClicks(editor, "udit request");
    EXPECT_TRUE(page_->action(revisionControl::endEdit)->isEnabled()) << "an edit is in progress";
    command(revisionControl::endEdit);
    EXPECT_EQ(nbx::NBXObject::stringProp(revisions()[0], revision::reason), "Audit request");
    EXPECT_EQ(lastUndoName(), "Change Revision Reason");
    EXPECT_FALSE(page_->action(revisionControl::endEdit)->isEnabled());
}

TEST_F(RevisionsPageTest, MoveUpAndDownReorderTheRevisionsAndTheRows) {
    for (int i = 0; i < 3; ++i) command(revisionControl::create);
    ASSERT_EQ(revisions().size(), 3u);
    const std::vector<opf::object*> before = revisions();
    for (int row = 0; row < 3; ++row) typeIntoCell(row, 1, QString("rev %1").arg(row + 1));

    selectRow(2);
    EXPECT_FALSE(page_->action(revisionControl::moveDown)->isEnabled()) << "the last row moves no lower";
    command(revisionControl::moveUp);
    EXPECT_EQ(revisions(), (std::vector<opf::object*>{before[0], before[2], before[1]}));
    EXPECT_EQ(lastUndoName(), "Move Revision Up");
    EXPECT_EQ(cell(1, 1), "rev 3");
    EXPECT_EQ(page_->selectedRevision(), before[2]) << "the moved revision stays selected";

    selectRow(0);
    EXPECT_FALSE(page_->action(revisionControl::moveUp)->isEnabled()) << "the first row moves no higher";
    command(revisionControl::moveDown);
    EXPECT_EQ(revisions(), (std::vector<opf::object*>{before[2], before[0], before[1]}));
    EXPECT_EQ(lastUndoName(), "Move Revision Down");
    EXPECT_EQ(cell(0, 1), "rev 3");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(cell(0, 1), "rev 1");
    EXPECT_EQ(cell(1, 1), "rev 3");

    selectRow(1);
    command(revisionControl::remove);
    EXPECT_EQ(revisions(), (std::vector<opf::object*>{before[0], before[1]}));
    EXPECT_EQ(page_->grid()->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), "rev 2");
    screenshot("grids-revisions-moved");
}

TEST_F(RevisionsPageTest, ClearAsksBeforeItDeletesAllRevisionsInOneStep) {
    for (int i = 0; i < 2; ++i) command(revisionControl::create);
    ASSERT_EQ(revisions().size(), 2u);
    auto* clear = qobject_cast<QAbstractButton*>(page_->control(revisionControl::clear));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isEnabled());

    answerNext(clickMessageButton(QMessageBox::No));
    QTest::mouseClick(clear, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), 1) << "Clear asks first";
    EXPECT_EQ(messages().back(), "Delete all 2 revisions of this object?");
    EXPECT_EQ(revisions().size(), 2u) << "No keeps them";
    EXPECT_EQ(page_->grid()->rowCount(), 2);

    answerNext(clickMessageButton(QMessageBox::Yes));
    QTest::mouseClick(clear, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(revisions().size(), 0u);
    EXPECT_EQ(page_->grid()->rowCount(), 0);
    EXPECT_FALSE(clear->isEnabled());

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(revisions().size(), 2u) << "one undo step brings both back";
    EXPECT_EQ(page_->grid()->rowCount(), 2);
}

TEST_F(RevisionsPageTest, AutoCreateRevisionsIsOneUndoableChange) {
    auto* box = qobject_cast<QCheckBox*>(page_->control(revisionControl::autoCreate));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    // On its indicator: the box spans the page, and takes no click beyond its text.
    testing::clickBox(box);
    EXPECT_TRUE(nbx::NBXObject::boolProp(table_, revision::autoCreate, false));
    EXPECT_NE(lastUndoName(), "");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(nbx::NBXObject::boolProp(table_, revision::autoCreate, false));
    EXPECT_FALSE(box->isChecked()) << "the box follows undo";
    screenshot("grids-revisions-page");
}

}  // namespace
}  // namespace qm::pages::grids
