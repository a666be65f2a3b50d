// Notes of a box's rows as the user makes them: a click on a column's row,
// a right click and "New Diagram &Note" attach a note to the row's own
// figure (the column's figure inside the table's), joined by a note link,
// its text (the column's note) typed at once. The note stands 100 right of
// the box level with its row and its link leaves the box there; it follows
// the row when the box moves and when a row above it comes or goes, is
// unseen while the row is hidden and comes back with it, and is read back
// from the saved file, by the program and by qm-script, under the row's
// figure. Undo takes the note and its link away, redo brings them back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <optional>
#include <string>
#include <vector>

#include "core/box_state_stream.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "interaction_fixture.h"
#include "link_components.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "note_editor.h"
#include "on_diagram_rows.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "row_hits.h"
#include "support/script_read_back.h"

namespace qm::diagram::interaction::testing {
namespace {

constexpr std::uint32_t kObjectNote = 647;

class RowNotes : public InteractionTest {
protected:
    // The figure the box draws the column's row from.
    opf::object* rowFigure(const char* table, const opf::object* column) const {
        CnubixObjectComp* box = boxNamed(table);
        const rows::COnDiagramObject* row = box != nullptr ? rowShowing(*box, column) : nullptr;
        return row != nullptr ? row->drawable() : nullptr;
    }
    links::LinkComponent* noteLinkOf(const opf::object* note) const {
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* link = dynamic_cast<links::LinkComponent*>(item);
                link != nullptr && link->kind() == links::LinkKind::NoteLink && link->targetDrawable() == note)
                return link;
        return nullptr;
    }
    std::size_t noteLinksShown() const {
        std::size_t shown = 0;
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* link = dynamic_cast<links::LinkComponent*>(item);
                link != nullptr && link->isVisible() && link->kind() == links::LinkKind::NoteLink)
                ++shown;
        return shown;
    }

    // A right click as the mouse gives it, on the window the viewport is in.
    QMenu* rightClick(QPoint at) {
        QWidget* viewport = activeView()->viewport();
        QWidget* top = viewport->window();
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, viewport->mapTo(top, at));
        QApplication::processEvents();
        // The menu this click opened: an earlier one may not be gone yet.
        QMenu* menu = nullptr;
        for (QMenu* each : activeView()->findChildren<QMenu*>("diagramMenu"))
            if (each->isVisible()) menu = each;
        if (menu != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        return menu;
    }
    // Clicks the entry of the open menu.
    static void clickEntry(QMenu* menu, const QString& text) {
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text() == text) chosen = entry;
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QApplication::processEvents();
    }
    // The row clicked (selected alone), then its menu's "New Diagram &Note".
    opf::object* addRowNote(const char* table, const opf::object* column) {
        click(rowPoint(table, column));
        settle();
        clickEntry(rightClick(rowPoint(table, column)), QStringLiteral("New Diagram &Note"));
        settle();
        opf::object* figure = rowFigure(table, column);
        const std::vector<opf::object*> notes = figure != nullptr ? notesUnder(figure) : std::vector<opf::object*>{};
        return notes.empty() ? nullptr : notes.back();
    }
    // The sample opened and a note made on the row of the ORDERS column.
    opf::object* openWithRowNote(const char* columnName, opf::object*& column) {
        open();
        column = columnNamed("ORDERS", columnName);
        EXPECT_NE(column, nullptr) << columnName;
        opf::object* note = column != nullptr ? addRowNote("ORDERS", column) : nullptr;
        EXPECT_NE(note, nullptr);
        EXPECT_NE(noteEditor(), nullptr) << "the note's text is edited at once";
        return note;
    }
    // Ends the note's edit as the case says: Ctrl+Enter, or a click on the empty canvas.
    void leaveEditor(bool byClick) {
        if (byClick) {
            const QRectF used = activeView()->canvas().itemsBoundingRect();
            activeView()->ensureVisible(QRectF(used.left(), used.bottom() + 20, 10, 10));
            settle();
            click(at(QPointF(used.left() + 5, used.bottom() + 25)));
        } else {
            QTest::keyClick(noteEditor(), Qt::Key_Return, Qt::ControlModifier);
        }
        settle();
    }
    // The note stands 100 right of the box, level with the top of the row,
    // seen, and its link runs from the box's right edge at the row's middle.
    void expectBesideRow(const opf::object* note, const char* table, const opf::object* column) {
        CnubixObjectComp* box = boxNamed(table);
        links::NoteComponent* shown = noteBox(note);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(shown, nullptr) << "the note is drawn";
        const std::optional<QRectF> row = box->rowSceneRect(column);
        ASSERT_TRUE(row.has_value()) << "the box shows the row";
        EXPECT_TRUE(shown->isVisible());
        EXPECT_NEAR(shown->pos().x(), box->boxRect().right() + 100, 1.0);
        EXPECT_NEAR(shown->pos().y(), row->top(), 1.0) << "level with its row";
        links::LinkComponent* link = noteLinkOf(note);
        ASSERT_NE(link, nullptr) << "a note link joins the note to its box";
        links::LinkRouting::of(activeView()->canvas()).flush();
        EXPECT_TRUE(link->isVisible());
        ASSERT_GE(link->route().size(), 2u);
        EXPECT_NEAR(link->route().front().x, box->boxRect().right(), 1.0) << "it leaves the box on its right";
        EXPECT_NEAR(link->route().front().y, row->center().y(), 1.0) << "at the row";
    }
    opf::object* columnAbove(const char* table, const opf::object* column) const {
        CnubixObjectComp* box = boxNamed(table);
        opf::object* above = nullptr;
        for (rows::COnDiagramObject* row : editableRows(*box))
            if (row->modelObject() == column)
                return above;
            else if (!isNameRow(row) && row->modelObject() != nullptr &&
                     row->modelObject()->type() == nbx::meta_type::column)
                above = row->modelObject();
        return nullptr;
    }
};

TEST_F(RowNotes, ANoteOfAColumnsRowBelongsToTheRowsFigureStandsBesideTheRowAndComesAndGoesWithUndo) {
    struct Case {
        const char* column;
        const char* leftBy;
        bool byClick;
        const char* text;
    };
    const Case cases[] = {{"ORDERED_ON", "Ctrl+Enter", false, "Day the order came in"},
                          {"CUSTOMER_CUSTOMER_ID", "a click elsewhere", true, "Set by the shop"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftBy);
        opf::object* column = columnNamed("ORDERS", c.column);
        ASSERT_NE(column, nullptr);
        opf::object* figure = rowFigure("ORDERS", column);
        ASSERT_NE(figure, nullptr) << "the row is drawn from a figure of its own";
        ASSERT_NE(figure, activeView()->canvas().drawableForComponent(boxNamed("ORDERS")));
        const std::string before = fileBytes();
        const std::size_t linksBefore = noteLinksShown();
        opf::object* note = addRowNote("ORDERS", column);
        ASSERT_NE(note, nullptr) << "the note belongs to the row's figure";
        EXPECT_EQ(notesUnder(activeView()->canvas().drawableForComponent(boxNamed("ORDERS"))).size(), 0u)
            << "not to the box's";
        EXPECT_EQ(currentModel()->undo_name(), "Add Diagram Note");
        EXPECT_EQ(note->num_children_of_type(nbx::meta_type::diagram_note_relation), 1u) << "with its note link";
        EXPECT_TRUE(noteBox(note)->isSelected());
        expectBesideRow(note, "ORDERS", column);
        ASSERT_NE(noteEditor(), nullptr) << "the note's text is edited at once";
        QTest::keyClicks(noteEditor(), c.text);
        leaveEditor(c.byClick);
        EXPECT_EQ(noteEditor(), nullptr) << "the edit ended";
        EXPECT_EQ(nbx::NBXObject::stringProp(column, kObjectNote), c.text) << "the note shows the column's note";
        EXPECT_EQ(noteBox(note)->plainText().toStdString(), c.text);
        EXPECT_EQ(currentModel()->undo_name(), "Change Column Note");
        diagramScreenshot(QStringLiteral("interaction-row-note-") + (c.byClick ? "click" : "key"));
        const std::string after = fileBytes();

        currentModel()->undo();
        currentModel()->undo();
        settle();
        EXPECT_TRUE(fileBytes() == before) << "undone, the note, its link and its text are gone";
        EXPECT_TRUE(notesUnder(figure).empty());
        EXPECT_EQ(noteBox(note), nullptr);
        EXPECT_EQ(noteLinksShown(), linksBefore) << "its note link is gone from the diagram";
        currentModel()->redo();
        currentModel()->redo();
        settle();
        EXPECT_TRUE(fileBytes() == after);
        ASSERT_EQ(notesUnder(figure).size(), 1u);
        opf::object* again = notesUnder(figure).front();
        ASSERT_NE(noteBox(again), nullptr) << "redone, the note is drawn again";
        EXPECT_EQ(noteBox(again)->plainText().toStdString(), c.text);
        expectBesideRow(again, "ORDERS", column);
        EXPECT_TRUE(refusals.empty());
    }
}

// The Diagram Note command with a row selected attaches the note to that
// row's figure, as the row's menu does.
TEST_F(RowNotes, TheDiagramNoteCommandWithARowSelectedAttachesTheNoteToTheRow) {
    open();
    opf::object* column = columnNamed("ORDERS", "ORDERED_ON");
    ASSERT_NE(column, nullptr);
    click(rowPoint("ORDERS", column));
    settle();
    ASSERT_EQ(interaction().selectedRows(), std::vector<opf::object*>{column});
    ASSERT_TRUE(interaction().canAttachNote());
    ASSERT_TRUE(interaction().attachNoteToSelection());
    settle();
    opf::object* figure = rowFigure("ORDERS", column);
    ASSERT_EQ(notesUnder(figure).size(), 1u);
    expectBesideRow(notesUnder(figure).front(), "ORDERS", column);
    ASSERT_NE(noteEditor(), nullptr);
    QTest::keyClick(noteEditor(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(refusals.empty());
}

// The note follows its row: the box dragged, a row added above it and
// taken away again, the row hidden and shown.
TEST_F(RowNotes, ARowsNoteFollowsItsRowAndIsUnseenWhileTheRowIsHidden) {
    opf::object* column = nullptr;
    opf::object* note = openWithRowNote("CUSTOMER_CUSTOMER_ID", column);
    ASSERT_TRUE(note != nullptr && noteEditor() != nullptr);
    QTest::keyClick(noteEditor(), Qt::Key_Escape);
    settle();
    expectBesideRow(note, "ORDERS", column);

    drag(namePoint("ORDERS"), namePoint("ORDERS") + QPoint(60, 40));
    settle();
    {
        SCOPED_TRACE("the box moved");
        expectBesideRow(note, "ORDERS", column);
    }

    // A new column after the one above the note's row pushes the row down.
    opf::object* above = columnAbove("ORDERS", column);
    ASSERT_NE(above, nullptr) << "a column's row stands above the note's";
    const double rowTop = boxNamed("ORDERS")->rowSceneRect(column)->top();
    click(rowPoint("ORDERS", above));
    settle();
    clickEntry(rightClick(rowPoint("ORDERS", above)), QStringLiteral("&New Column"));
    settle();
    key(Qt::Key_Escape);
    settle();
    ASSERT_GT(boxNamed("ORDERS")->rowSceneRect(column)->top(), rowTop + 1) << "the row moved down";
    {
        SCOPED_TRACE("a row added above");
        expectBesideRow(note, "ORDERS", column);
    }
    diagramScreenshot("interaction-row-note-row-added-above");
    currentModel()->undo();
    settle();
    EXPECT_NEAR(boxNamed("ORDERS")->rowSceneRect(column)->top(), rowTop, 1.0) << "the added row is gone";
    {
        SCOPED_TRACE("the row above taken away");
        expectBesideRow(note, "ORDERS", column);
    }

    // Hidden, the row takes its note and the note's link out of sight.
    opf::object* figure = rowFigure("ORDERS", column);
    {
        opf::transaction_object hide(currentModel(), "Hide Graphics");
        ASSERT_TRUE(nbx::NBXObject::setDisplayed(figure, false));
        ASSERT_TRUE(hide.commit());
    }
    settle();
    links::LinkRouting::of(activeView()->canvas()).flush();
    EXPECT_FALSE(boxNamed("ORDERS")->rowSceneRect(column).has_value()) << "the row is hidden";
    ASSERT_NE(noteBox(note), nullptr);
    EXPECT_FALSE(noteBox(note)->isVisible()) << "the note is unseen with its row";
    ASSERT_NE(noteLinkOf(note), nullptr);
    EXPECT_FALSE(noteLinkOf(note)->isVisible()) << "and so is its link";
    diagramScreenshot("interaction-row-note-row-hidden");
    currentModel()->undo();
    settle();
    {
        SCOPED_TRACE("the row shown again");
        expectBesideRow(note, "ORDERS", column);
    }
    diagramScreenshot("interaction-row-note-row-shown");

    // The box folded to its name, as a kept window state brings it back,
    // and unfolded again.
    for (const bool rowsShown : {false, true}) {
        SCOPED_TRACE(rowsShown ? "the rows shown again" : "the box shows its name alone");
        BoxState state;
        state.rowsShown = rowsShown;
        boxNamed("ORDERS")->applyBoxState(state);
        settle();
        links::LinkRouting::of(activeView()->canvas()).flush();
        if (rowsShown) {
            expectBesideRow(note, "ORDERS", column);
        } else {
            EXPECT_FALSE(noteBox(note)->isVisible()) << "the note is unseen with its row";
            EXPECT_FALSE(noteLinkOf(note)->isVisible());
            diagramScreenshot("interaction-row-note-box-folded");
        }
    }
    EXPECT_TRUE(refusals.empty());
}

// Hidden from its menu, the table takes its rows' notes and their links
// along; shown again, they come back beside their rows. A column deleted
// from its row's menu takes its note along, and undo brings both back.
TEST_F(RowNotes, ARowsNoteGoesWithItsHiddenTableOrDeletedColumnAndComesBack) {
    opf::object* column = nullptr;
    opf::object* note = openWithRowNote("ORDERED_ON", column);
    ASSERT_TRUE(note != nullptr && noteEditor() != nullptr);
    QTest::keyClicks(noteEditor(), "Gone and back");
    leaveEditor(false);
    clickEntry(rightClick(namePoint("ORDERS")), QStringLiteral("&Hide"));
    settle();
    EXPECT_EQ(boxNamed("ORDERS"), nullptr);
    EXPECT_EQ(noteBox(note), nullptr) << "the row's note leaves with its table";
    EXPECT_EQ(noteLinkOf(note), nullptr);
    // The empty canvas left of where the boxes stand (the window's right
    // part may lie under the frame's panes).
    const QPoint empty(20, 480);
    ASSERT_EQ(activeView()->itemAt(empty), nullptr) << "an empty spot";
    clickEntry(rightClick(empty), QStringLiteral("&Display All Hidden Graphics"));
    settle();
    ASSERT_NE(boxNamed("ORDERS"), nullptr);
    ASSERT_NE(noteBox(note), nullptr) << "and comes back with it";
    EXPECT_EQ(noteBox(note)->plainText(), QStringLiteral("Gone and back"));
    expectBesideRow(note, "ORDERS", column);

    // The column deleted from its row's menu takes the note along; undone, both are back.
    const std::string before = fileBytes();
    click(rowPoint("ORDERS", column));
    settle();
    clickEntry(rightClick(rowPoint("ORDERS", column)), QStringLiteral("&Delete Column ORDERED_ON"));
    settle();
    ASSERT_EQ(columnNamed("ORDERS", "ORDERED_ON"), nullptr) << "the column is deleted";
    EXPECT_EQ(noteBox(note), nullptr) << "its note is gone from the diagram";
    EXPECT_EQ(noteLinksShown(), 0u);
    currentModel()->undo();
    settle();
    EXPECT_TRUE(fileBytes() == before);
    column = columnNamed("ORDERS", "ORDERED_ON");
    ASSERT_NE(column, nullptr);
    opf::object* figure = rowFigure("ORDERS", column);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(notesUnder(figure).size(), 1u);
    expectBesideRow(notesUnder(figure).front(), "ORDERS", column);
    EXPECT_TRUE(refusals.empty());
}

// Saved and opened again, the note is still the row's: the program draws it
// beside the row, and qm-script finds it under the column's figure.
TEST_F(RowNotes, ASavedRowNoteIsTheRowsWhenTheModelIsOpenedAgain) {
    const QString file = examplePath("orders-postgresql.nbx");
    opf::object* column = nullptr;
    opf::object* note = openWithRowNote("ORDERED_ON", column);
    ASSERT_TRUE(note != nullptr && noteEditor() != nullptr);
    QTest::keyClicks(noteEditor(), "Kept with the order");
    leaveEditor(true);
    // And a note of the table itself, from the New popup of its box's menu.
    QMenu* boxMenu = rightClick(namePoint("ORDERS"));
    ASSERT_NE(boxMenu, nullptr);
    QMenu* added = boxMenu->findChild<QMenu*>(QStringLiteral("newChildMenu"));
    ASSERT_NE(added, nullptr);
    chooseMenuEntry(added, QStringLiteral("Diagram &Note"));
    settle();
    boxMenu->close();
    ASSERT_NE(noteEditor(), nullptr);
    QTest::keyClicks(noteEditor(), "Orders of the shop");
    leaveEditor(false);
    ASSERT_TRUE(frame().saveModel());
    app_->exitInstance();
    app_.reset();

    const QByteArray script = R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Sub Walk(o)
  For Each c In o.AllChildren
    If c.Type = 255 Then WScript.Echo c.Owner.TypeName & "|" & c.Owner.Owner.TypeName & "|" & c.Owner.Owner.Name & "|" & c.ChildrenById(257).Count
    Walk c
  Next
End Sub
Walk model.AsObject
Set column = model.AsObject.ChildByName("Table", "ORDERS").ChildByName("Column", "ORDERED_ON")
WScript.Echo column.PropertyById(647).AsString
)";
    const QStringList lines = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, file);
    EXPECT_EQ(lines, QStringList({"Column Graphics|Table Graphics|ORDERS|1", "Table Graphics|Diagram|Diagram 1|1",
                                  "Kept with the order"}))
        << "the row's note under the column's figure inside the table's, the table's under the table's "
           "figure, each with its note link";

    start({file});
    settle();
    ASSERT_NE(activeView(), nullptr) << "the model opens on its diagram";
    activeView()->parentWidget()->resize(1000, 760);
    settle();
    interaction().setRefusalHandler([this](const QString& message) { refusals.push_back(message.toStdString()); });
    opf::object* boxFigure = activeView()->canvas().drawableForComponent(boxNamed("ORDERS"));
    ASSERT_EQ(notesUnder(boxFigure).size(), 1u);
    ASSERT_NE(noteBox(notesUnder(boxFigure).front()), nullptr) << "the table's own note is drawn when the model opens";
    EXPECT_EQ(noteBox(notesUnder(boxFigure).front())->plainText(), QStringLiteral("Orders of the shop"));
    ASSERT_NE(noteLinkOf(notesUnder(boxFigure).front()), nullptr);
    column = columnNamed("ORDERS", "ORDERED_ON");
    ASSERT_NE(column, nullptr);
    opf::object* figure = rowFigure("ORDERS", column);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(notesUnder(figure).size(), 1u);
    opf::object* reopened = notesUnder(figure).front();
    ASSERT_NE(noteBox(reopened), nullptr) << "and so is the row's";
    EXPECT_EQ(noteBox(reopened)->plainText(), QStringLiteral("Kept with the order"));
    expectBesideRow(reopened, "ORDERS", column);
    diagramScreenshot("interaction-row-note-reopened");
    EXPECT_TRUE(refusals.empty());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
