// Stacking, notes and the Text tool as the user reaches them: the Structure
// bar's order commands re-stack the selected tables in the diagram's paint
// order (the boxes are drawn in that order at once), each one change, and
// are disabled for a row or a grouped symbol; the Text tool places a note
// where the canvas is clicked and opens its text, once, or note after note
// when it was chosen twice within a second; "Diagram &Note" attaches a note
// to a table, whose text becomes the table's note, and the note leaves the
// diagram and comes back with its table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_commands.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "interaction_fixture.h"
#include "row_hits.h"
#include "link_components.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "note_commands.h"
#include "note_editor.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

namespace command = qm::shell::command;
using nbx::diagrams::NBXDiagramFigures;

class Stacking : public InteractionTest {
protected:
    bool enabled(int id) const {
        frame().commands().updateStates();
        return frame().commands().action(id)->isEnabled();
    }
    bool run(int id) {
        frame().commands().updateStates();
        const bool ran = frame().commands().run(id);
        settle();
        return ran;
    }
    opf::object* figureOf(const std::string& table) const {
        return activeView()->canvas().drawableForComponent(boxNamed(table));
    }
    // The tables in the diagram's paint order, back to front.
    std::vector<std::string> paintOrder() const {
        std::vector<std::string> names{"CUSTOMER", "ORDERS", "PRODUCT"};
        const opf::object* diagram = activeView()->modelView();
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return NBXDiagramFigures::drawablePosition(diagram, figureOf(a)) <
                   NBXDiagramFigures::drawablePosition(diagram, figureOf(b));
        });
        return names;
    }
    // The tables as the canvas stacks their boxes, back to front.
    std::vector<std::string> drawnOrder() const {
        std::vector<std::string> names{"CUSTOMER", "ORDERS", "PRODUCT"};
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return boxNamed(a)->zValue() < boxNamed(b)->zValue();
        });
        return names;
    }
    void select(const std::vector<std::string>& tables) {
        activeView()->canvas().clearSelection();
        for (const std::string& t : tables) boxNamed(t)->setSelected(true);
        QApplication::processEvents();
    }
    std::string undoName() const { return currentModel()->undo_name(); }
};

TEST_F(Stacking, TheOrderCommandsRestackTheSelectedTablesInOneChangeEach) {
    open();
    const std::vector<std::string> start = paintOrder();
    ASSERT_EQ(drawnOrder(), start) << "the boxes are drawn in the diagram's order";
    const std::string& back = start[0];
    const std::string& middle = start[1];
    const std::string& front = start[2];
    struct Case {
        int command;
        std::vector<std::string> selected;
        std::vector<std::string> after;  // empty: nothing moves, nothing recorded
        const char* undoName;
    };
    const Case cases[] = {
        {command::structure::moveToFront, {back}, {middle, front, back}, "Move to Front"},
        {command::structure::moveToFront, {back, middle}, {front, back, middle}, "Move to Front"},
        {command::structure::moveToFront, {front}, {}, ""},
        {command::structure::moveToBack, {front}, {front, back, middle}, "Move to Back"},
        {command::structure::moveToBack, {middle, front}, {middle, front, back}, "Move to Back"},
        {command::structure::moveToBack, {back}, {}, ""},
        {command::structure::moveForward, {back}, {middle, back, front}, "Move Forward"},
        {command::structure::moveForward, {back, front}, {middle, back, front}, "Move Forward"},
        {command::structure::moveForward, {middle, front}, {}, ""},
        {command::structure::moveBackward, {front}, {back, front, middle}, "Move Backward"},
        {command::structure::moveBackward, {back, middle}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected) + " " + std::to_string(c.command));
        select(c.selected);
        ASSERT_TRUE(enabled(c.command)) << "tables on the diagram re-stack";
        const std::string before = fileBytes();
        const bool couldUndo = currentModel()->can_undo();
        run(c.command);
        if (c.after.empty()) {
            EXPECT_EQ(paintOrder(), start);
            EXPECT_EQ(currentModel()->can_undo(), couldUndo) << "nothing moved, nothing recorded";
            continue;
        }
        EXPECT_EQ(paintOrder(), c.after);
        EXPECT_EQ(drawnOrder(), c.after) << "the canvas draws the new order";
        EXPECT_EQ(boxNamed(c.selected.front())->isSelected(), true) << "the selection stays";
        expectUndoAndRedo(c.undoName, before, fileBytes());
        currentModel()->undo();
        settle();
        EXPECT_EQ(paintOrder(), start);
        EXPECT_EQ(drawnOrder(), start) << "undo draws the old order";
    }
    EXPECT_TRUE(refusals.empty());
}

TEST_F(Stacking, TheOrderCommandsAreDisabledForARowAGroupedSymbolOrNothing) {
    open();
    const int orders[] = {command::structure::moveToFront, command::structure::moveToBack,
                          command::structure::moveForward, command::structure::moveBackward};
    struct Case {
        const char* what;
        std::function<void()> select;
    };
    const Case cases[] = {
        {"nothing selected", [this] { activeView()->canvas().clearSelection(); }},
        {"a row selected", [this] { click(rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME"))); }},
        {"a grouped table selected",
         [this] {
             select({"CUSTOMER", "PRODUCT"});
             ASSERT_TRUE(run(command::structure::group));
             select({"CUSTOMER"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        settle();
        for (int id : orders) EXPECT_FALSE(enabled(id)) << id;
    }
    // The group itself stands on the diagram: it re-stacks.
    activeView()->canvas().clearSelection();
    click(namePoint("CUSTOMER"));
    for (int id : orders) EXPECT_TRUE(enabled(id)) << id;
}

// Whether the selected figure may re-stack follows the paint order as it
// stands after each change, its undo and its redo: a figure whose place in
// the list was taken from it, or was given to another, no longer re-stacks;
// one moved elsewhere in the list still does.
TEST_F(Stacking, TheOrderCommandsFollowThePaintOrderListingTheSelectedFigure) {
    open();
    opf::object* diagram = activeView()->modelView();
    opf::object* figure = figureOf("CUSTOMER");
    opf::object* other = figureOf("ORDERS");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(other, nullptr);
    const auto placeOf = [diagram](const opf::object* f) {
        return static_cast<std::uint32_t>(NBXDiagramFigures::drawablePosition(diagram, f));
    };
    struct Case {
        const char* what;
        std::function<bool()> edit;
        bool listedAfter;
    };
    const Case cases[] = {
        {"its element taken out of the list",
         [&] { return diagram->delete_vecprop_element(diagram_prop::z_order, placeOf(figure)); }, false},
        {"another figure's element put in its place",
         [&] {
             return diagram->set_vecprop_element(diagram_prop::z_order, opf::reference_property(other),
                                                 placeOf(figure));
         },
         false},
        {"moved to another place of its layer",
         [&] {
             const std::uint32_t at = placeOf(figure);
             const auto back = static_cast<std::uint32_t>(NBXDiagramFigures::backPosition(diagram, figure));
             const auto front = static_cast<std::uint32_t>(NBXDiagramFigures::frontPosition(diagram, figure));
             return diagram->move_vecprop_element(diagram_prop::z_order, at, at != back ? back : front);
         },
         true},
        {"another figure moved in front of it, into its place",
         [&] { return diagram->move_vecprop_element(diagram_prop::z_order, placeOf(other), placeOf(figure)); }, true},
    };
    const auto expectListed = [&](bool listed, const char* when) {
        SCOPED_TRACE(when);
        settle();
        select({"CUSTOMER"});
        EXPECT_EQ(NBXDiagramFigures::drawablePosition(diagram, figure) >= 0, listed);
        EXPECT_EQ(canRestack(diagram, {figure}), listed);
        EXPECT_EQ(enabled(command::structure::moveToFront), listed);
        EXPECT_EQ(enabled(command::structure::moveBackward), listed);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked once before the change, as after every change.
        expectListed(true, "before");
        {
            opf::transaction_object change(currentModel(), c.what);
            ASSERT_TRUE(c.edit());
            ASSERT_TRUE(change.commit());
        }
        expectListed(c.listedAfter, "after the change");
        currentModel()->undo();
        expectListed(true, "after its undo");
        currentModel()->redo();
        expectListed(c.listedAfter, "after its redo");
        currentModel()->undo();
    }
}

// A selection across layers: each figure goes to the front of its own layer,
// the notes below the lines and the tables above them.
TEST_F(Stacking, MoveToFrontTakesEachSelectedFigureToTheFrontOfItsOwnLayer) {
    open();
    opf::object* diagram = activeView()->modelView();
    Refusal refusal;
    opf::object* first = placeNote(diagram, {600, 420}, &refusal);
    opf::object* second = placeNote(diagram, {640, 560}, &refusal);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    currentModel()->clear_history();
    settle();
    ASSERT_EQ(NBXDiagramFigures::drawablePosition(diagram, first), 0);
    ASSERT_EQ(NBXDiagramFigures::drawablePosition(diagram, second), 1) << "a new note goes in front of the notes";
    const std::vector<std::string> start = paintOrder();
    select({start[0]});
    noteBox(first)->setSelected(true);
    const std::string before = fileBytes();
    ASSERT_TRUE(run(command::structure::moveToFront));
    EXPECT_EQ(paintOrder(), (std::vector<std::string>{start[1], start[2], start[0]}));
    EXPECT_EQ(NBXDiagramFigures::drawablePosition(diagram, first), 1) << "in front of the other note";
    EXPECT_EQ(NBXDiagramFigures::drawablePosition(diagram, second), 0);
    EXPECT_LT(noteBox(second)->zValue(), noteBox(first)->zValue());
    EXPECT_LT(noteBox(first)->zValue(), boxNamed(start[1])->zValue()) << "notes stay below the tables";
    expectUndoAndRedo("Move to Front", before, fileBytes());
}

TEST_F(Stacking, TheTextToolPlacesANoteOnceOrNoteAfterNoteWhenChosenTwiceQuickly) {
    open();
    struct Case {
        int choices;
        bool ctrlEnter;  // else the next click ends the edit
        std::size_t notesPlaced;
        Tool toolAfter;
    };
    const Case cases[] = {{1, false, 1, Tool::select}, {2, true, 2, Tool::text}};
    const QPointF places[] = {{620, 430}, {640, 560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices);
        chooseToolsAtOneMoment();
        opf::object* diagram = activeView()->modelView();
        const std::size_t notesBefore = notesUnder(diagram).size();
        for (int i = 0; i < c.choices; ++i) ASSERT_TRUE(run(command::draw::text));
        EXPECT_EQ(interaction().tools().sticky(), c.choices == 2);
        const std::string before = fileBytes();
        // Two clicks on the canvas, each note's text typed into its editor.
        for (const QPointF& place : places) {
            click(at(place));
            settle();
            if (notesUnder(diagram).size() == notesBefore + (&place - places) + 1) {
                ASSERT_NE(noteEditor(), nullptr) << "the new note's text is edited at once";
                QTest::keyClicks(noteEditor(), "Ship before noon");
                if (c.ctrlEnter) QTest::keyClick(noteEditor(), Qt::Key_Return, Qt::ControlModifier);
            }
        }
        settle();
        const std::vector<opf::object*> notes = notesUnder(diagram);
        ASSERT_EQ(notes.size(), notesBefore + c.notesPlaced);
        EXPECT_EQ(interaction().tools().tool(), c.toolAfter);
        EXPECT_EQ(noteEditor(), nullptr) << "every edit ended";
        opf::object* placed = notes[notesBefore];
        EXPECT_TRUE(NBXDiagramFigures::isTopLevelDrawable(placed));
        links::NoteComponent* box = noteBox(placed);
        ASSERT_NE(box, nullptr) << "the note is drawn";
        EXPECT_EQ(box->pos().toPoint(), places[0].toPoint()) << "where the canvas was clicked";
        EXPECT_EQ(nbx::NBXObject::stringProp(placed, 1104), "Ship before noon") << "the typed text is the note's";
        EXPECT_EQ(box->plainText(), "Ship before noon");
        if (c.choices == 1) diagramScreenshot("interaction-text-tool-note");
        if (c.choices == 2) {
            EXPECT_EQ(nbx::NBXObject::stringProp(notes.back(), 1104), "Ship before noon");
            EXPECT_EQ(noteBox(notes.back())->pos().toPoint(), places[1].toPoint());
            key(Qt::Key_Escape);
            EXPECT_EQ(interaction().tools().tool(), Tool::select) << "Escape puts the tool down";
        }
        // Each note is placed, then its text written, as changes of their own.
        const std::string afterAll = fileBytes();
        EXPECT_EQ(undoName(), "Change Diagram Note Display Text");
        for (std::size_t i = 0; i < 2 * c.notesPlaced; ++i) currentModel()->undo();
        settle();
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(noteBox(placed), nullptr) << "undo takes the note off the diagram";
        for (std::size_t i = 0; i < 2 * c.notesPlaced; ++i) currentModel()->redo();
        settle();
        EXPECT_EQ(fileBytes(), afterAll);
        ASSERT_EQ(notesUnder(diagram).size(), notesBefore + c.notesPlaced);
        EXPECT_NE(noteBox(notesUnder(diagram)[notesBefore]), nullptr) << "redo draws the note again";
    }
    EXPECT_TRUE(refusals.empty());
}

// A diagram window closed while a note's text is typed: what was typed is
// kept, and the note's editor goes with the window, nothing reading it on
// its way out.
TEST_F(Stacking, ADiagramWindowClosedWhileANoteIsEditedKeepsTheTextAndTakesTheEditorAlong) {
    open();
    QMenu* added = nullptr;
    for (QMenu* submenu : interaction().contextMenuAt(namePoint("ORDERS"))->findChildren<QMenu*>())
        if (submenu->title() == "&New") added = submenu;
    ASSERT_NE(added, nullptr);
    chooseMenuEntry(added, "Diagram &Note");
    settle();
    ASSERT_NE(noteEditor(), nullptr);
    QTest::keyClicks(noteEditor(), "Half typed");
    QMdiSubWindow* window = nullptr;
    for (QMdiSubWindow* each : frame().mdiArea()->subWindowList())
        if (each->widget() == activeView()) window = each;
    ASSERT_NE(window, nullptr);
    window->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(activeView(), nullptr) << "the window is gone";
    EXPECT_EQ(nbx::NBXObject::stringProp(tableNamed("ORDERS"), 647), "Half typed") << "what was typed is kept";
    EXPECT_TRUE(refusals.empty());
}

TEST_F(Stacking, ADiagramNoteAttachedToATableCarriesTheTablesNoteAndGoesWithIt) {
    open();
    opf::object* orders = tableNamed("ORDERS");
    opf::object* figure = figureOf("ORDERS");
    QMenu* menu = interaction().contextMenuAt(namePoint("ORDERS"));
    ASSERT_NE(menu, nullptr);
    QMenu* added = nullptr;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
        if (submenu->title() == "&New") added = submenu;
    ASSERT_NE(added, nullptr) << "the box's menu has a New popup";
    const std::string before = fileBytes();
    chooseMenuEntry(added, "Diagram &Note");
    settle();
    const std::vector<opf::object*> notes = notesUnder(figure);
    ASSERT_EQ(notes.size(), 1u) << "the note is attached to the table's figure";
    opf::object* note = notes.front();
    EXPECT_EQ(undoName(), "Add Diagram Note");
    links::NoteComponent* box = noteBox(note);
    ASSERT_NE(box, nullptr) << "the note is drawn at once";
    EXPECT_TRUE(box->attached());
    EXPECT_GT(box->pos().x(), boxNamed("ORDERS")->sceneBoundingRect().right()) << "beside its table";
    EXPECT_TRUE(box->isSelected());
    std::size_t noteLinks = 0;
    for (QGraphicsItem* item : activeView()->canvas().components())
        if (auto* link = dynamic_cast<links::LinkComponent*>(item); link != nullptr && link->targetDrawable() == note)
            ++noteLinks;
    EXPECT_EQ(noteLinks, 1u) << "a line runs from the note to its table";
    ASSERT_NE(noteEditor(), nullptr) << "the note's text is edited at once";
    QTest::keyClicks(noteEditor(), "Loyal since 2003");
    QTest::keyClick(noteEditor(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(noteEditor(), nullptr) << "Ctrl+Enter ends the edit";
    EXPECT_EQ(nbx::NBXObject::stringProp(orders, 647), "Loyal since 2003") << "the note shows the table's note";
    EXPECT_EQ(noteBox(note)->plainText(), "Loyal since 2003");
    EXPECT_EQ(undoName(), "Change Table Note");
    diagramScreenshot("interaction-note-attached");
    // A double click opens the note's text again; Escape leaves it as it was.
    QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {},
                       at(noteBox(note)->sceneBoundingRect().center()));
    ASSERT_NE(noteEditor(), nullptr) << "a double click edits the note";
    EXPECT_EQ(noteEditor()->toPlainText(), "Loyal since 2003");
    QTest::keyClicks(noteEditor(), "Gone");
    QTest::keyClick(noteEditor(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(noteEditor(), nullptr);
    EXPECT_EQ(nbx::NBXObject::stringProp(orders, 647), "Loyal since 2003") << "Escape writes nothing";
    EXPECT_EQ(undoName(), "Change Table Note");
    const std::string noted = fileBytes();

    // Hidden, the table takes its note along; shown again, both come back.
    QMenu* boxMenu = interaction().contextMenuAt(namePoint("ORDERS"));
    chooseMenuEntry(boxMenu, "&Hide");
    settle();
    EXPECT_EQ(boxNamed("ORDERS"), nullptr);
    EXPECT_EQ(noteBox(note), nullptr) << "the note leaves with its table";
    QMenu* canvasMenu = interaction().contextMenuAt(at({720, 560}));
    chooseMenuEntry(canvasMenu, "&Display All Hidden Graphics");
    settle();
    ASSERT_NE(boxNamed("ORDERS"), nullptr);
    ASSERT_NE(noteBox(note), nullptr) << "the note comes back with its table";
    EXPECT_EQ(noteBox(note)->plainText(), "Loyal since 2003");
    currentModel()->undo();
    currentModel()->undo();
    settle();
    EXPECT_EQ(fileBytes(), noted);
    currentModel()->undo();
    currentModel()->undo();
    settle();
    EXPECT_EQ(fileBytes(), before) << "undo takes the text and the note away";
    EXPECT_EQ(noteBox(note), nullptr);
    EXPECT_TRUE(refusals.empty());
}

// A note attached from a box's menu stands 100 right of the box level with
// its name row, one from a row's menu (it belongs to the row's figure) level
// with that row; both keep their places beside the box as it moves.
TEST_F(Stacking, AnAttachedNoteStandsLevelWithTheRowOfWhatItBelongsTo) {
    open();
    const auto attachFrom = [this](QPoint at, const char* entry) -> links::NoteComponent* {
        QMenu* menu = interaction().contextMenuAt(at);
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr) return nullptr;
        QMenu* where = menu;
        for (QMenu* submenu : menu->findChildren<QMenu*>())
            if (submenu->title() == "&New") where = submenu;
        chooseMenuEntry(where, entry);
        settle();
        if (noteEditor() != nullptr) QTest::keyClick(noteEditor(), Qt::Key_Escape);
        settle();
        std::vector<opf::object*> notes = notesUnder(figureOf("ORDERS"));
        for (opf::object* child : figureOf("ORDERS")->children())
            for (opf::object* note : notesUnder(child)) notes.push_back(note);
        return notes.empty() ? nullptr : noteBox(notes.back());
    };
    opf::object* column = columnNamed("ORDERS", "ORDERED_ON");
    ASSERT_NE(column, nullptr);
    links::NoteComponent* ofBox = attachFrom(namePoint("ORDERS"), "Diagram &Note");
    ASSERT_NE(ofBox, nullptr);
    links::NoteComponent* ofRow = attachFrom(rowPoint("ORDERS", column), "New Diagram &Note");
    ASSERT_NE(ofRow, nullptr);
    ASSERT_NE(ofRow, ofBox);
    const auto expectBeside = [&](const char* when) {
        SCOPED_TRACE(when);
        CnubixObjectComp* box = boxNamed("ORDERS");
        const QRectF nameRow = rowSceneRect(*box, *rowShowing(*box, tableNamed("ORDERS")));
        const QRectF columnRow = rowSceneRect(*box, *rowShowing(*box, column));
        for (links::NoteComponent* note : {ofBox, ofRow})
            EXPECT_NEAR(note->pos().x(), box->boxRect().right() + 100, 1.0);
        EXPECT_NEAR(ofBox->pos().y(), nameRow.top(), 1.0) << "the box's note level with the name row";
        EXPECT_NE(ofBox->pos().y(), box->boxRect().top()) << "not at the box's own top";
        EXPECT_NEAR(ofRow->pos().y(), columnRow.top(), 1.0) << "the row's note level with its row";
    };
    expectBeside("attached");
    diagramScreenshot("interaction-notes-beside-their-rows");
    drag(namePoint("ORDERS"), namePoint("ORDERS") + QPoint(40, 60));
    settle();
    expectBeside("the box moved");
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
