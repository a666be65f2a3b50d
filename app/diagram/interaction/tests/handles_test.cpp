// Pointer hits on the diagram. The handles of a selected box: a drag of one gives the box its new
// rectangle in one "Resize Graphics" (the side held stays, the box never
// becomes smaller than the least size, a size taken from the content
// becomes the box's own only in the direction dragged); from 30 percent
// zoom up, and over a handle the pointer shows the direction. A note's link.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QTest>
#include <string>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "resize_handles.h"

namespace qm::diagram::interaction::testing {
namespace {

class Handles : public InteractionTest {
protected:
    // The viewport point at the middle of the box's handle.
    QPoint handlePoint(const char* table, Handle handle) const {
        const qreal zoom = activeView()->magnification() / 100.0;
        for (const auto& [h, rect] : handleRects(boxNamed(table)->boxRect(), zoom))
            if (h == handle) return at(rect.center());
        ADD_FAILURE() << "no such handle";
        return {};
    }
    QRect boxRect(const char* table) const { return boxNamed(table)->boxRect().toRect(); }
    // The pointer moved over the point with no button held; the cursor it shows there.
    Qt::CursorShape hover(QPoint point) const {
        QWidget* viewport = activeView()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        return viewport->cursor().shape();
    }
};

TEST_F(Handles, AHandleDraggedGivesTheBoxItsNewRectangleInOneChange) {
    open();
    const QRect start = boxRect("CUSTOMER");
    struct Case {
        const char* what;
        Handle handle;
        QPoint by;         // pixels at 100 percent: diagram units
        struct {
            int left, top, right, bottom;
        } moves;  // of the box's sides, in diagram units
        bool widthWritten;
        bool heightWritten;
    };
    const Case cases[] = {
        {"bottom right, larger", Handle::bottomRight, {60, 40}, {0, 0, 60, 40}, true, true},
        {"the right side only", Handle::right, {50, 25}, {0, 0, 50, 0}, true, false},
        {"the bottom only", Handle::bottom, {30, 45}, {0, 0, 0, 45}, false, true},
        {"the left side, the right stays", Handle::left, {-40, 10}, {-40, 0, 0, 0}, true, false},
        {"the top left corner inwards", Handle::topLeft, {20, 10}, {20, 10, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        currentModel()->clear_history();
        const std::string before = fileBytes();
        click(namePoint("CUSTOMER"));
        ASSERT_TRUE(boxNamed("CUSTOMER")->isSelected());
        const QPoint from = handlePoint("CUSTOMER", c.handle);
        drag(from, from + c.by);
        settle();
        const QRect expected = start.adjusted(c.moves.left, c.moves.top, c.moves.right, c.moves.bottom);
        EXPECT_EQ(boxRect("CUSTOMER"), expected);
        opf::object* figure = boxNamed("CUSTOMER")->drawable();
        EXPECT_EQ(figure->has_local_property(drawable_prop::width), c.widthWritten);
        EXPECT_EQ(figure->has_local_property(drawable_prop::height), c.heightWritten);
        if (c.handle == Handle::bottomRight) diagramScreenshot("interaction-box-resized");
        expectUndoAndRedo("Resize Graphics", before, fileBytes());
        currentModel()->undo();
        settle();
        EXPECT_EQ(boxRect("CUSTOMER"), start) << "undo gives the box its size again";
    }
    EXPECT_TRUE(refusals.empty());
}

TEST_F(Handles, ABoxNeverBecomesSmallerThanTheLeastSize) {
    open();
    const QRect start = boxRect("CUSTOMER");
    click(namePoint("CUSTOMER"));
    diagramScreenshot("interaction-box-handles");
    const QPoint from = handlePoint("CUSTOMER", Handle::bottomRight);
    drag(from, from - QPoint(start.width() + 50, start.height() + 50));
    settle();
    EXPECT_EQ(boxRect("CUSTOMER"), QRect(start.topLeft(), kMinimumBoxSize.toSize()));
    EXPECT_EQ(currentModel()->undo_name(), "Resize Graphics");

    // Dragged by its top left corner past the bottom right, it stops there
    // with the least size, its bottom right corner where it was.
    currentModel()->undo();
    settle();
    click(namePoint("CUSTOMER"));
    const QPoint corner = handlePoint("CUSTOMER", Handle::topLeft);
    drag(corner, corner + QPoint(start.width() + 50, start.height() + 50));
    settle();
    EXPECT_EQ(boxRect("CUSTOMER"),
              QRect(start.bottomRight() - QPoint(29, 19), kMinimumBoxSize.toSize()));
}

// Below 30 percent a press on a handle's place moves the box instead.
TEST_F(Handles, HandlesWorkFromThirtyPercentUp) {
    open();
    struct Case {
        int zoom;
        bool resizes;
    };
    for (const Case c : {Case{30, true}, Case{29, false}}) {
        SCOPED_TRACE(c.zoom);
        activeView()->setMagnification(c.zoom);
        settle();
        currentModel()->clear_history();
        const QRect start = boxRect("CUSTOMER");
        click(namePoint("CUSTOMER"));
        ASSERT_TRUE(boxNamed("CUSTOMER")->isSelected());
        const QPoint from = handlePoint("CUSTOMER", Handle::bottomRight);
        drag(from, from + QPoint(20, 20));
        settle();
        ASSERT_TRUE(currentModel()->can_undo());
        EXPECT_EQ(currentModel()->undo_name(), c.resizes ? "Resize Graphics" : "Move Graphics");
        EXPECT_EQ(boxRect("CUSTOMER").size() != start.size(), c.resizes);
        currentModel()->undo();
        settle();
    }
}

TEST_F(Handles, ThePointerOverAHandleShowsItsDirection) {
    open();
    click(namePoint("CUSTOMER"));
    struct Case {
        Handle handle;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {Handle::topLeft, Qt::SizeFDiagCursor}, {Handle::bottomRight, Qt::SizeFDiagCursor},
        {Handle::topRight, Qt::SizeBDiagCursor}, {Handle::bottomLeft, Qt::SizeBDiagCursor},
        {Handle::top, Qt::SizeVerCursor},        {Handle::bottom, Qt::SizeVerCursor},
        {Handle::left, Qt::SizeHorCursor},       {Handle::right, Qt::SizeHorCursor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hover(handlePoint("CUSTOMER", c.handle)), c.shape) << static_cast<int>(c.handle);
    }
    EXPECT_EQ(hover(namePoint("CUSTOMER")), Qt::ArrowCursor) << "inside the box, away from its handles";
}

// A plain click on a note whose link leads to a table shows the table and
// leaves the note unselected; Ctrl+click selects it, and a note without a
// link is selected by a plain click. Over a linked note the pointer is a hand.
TEST_F(Handles, APlainClickOnANoteWithALinkFollowsIt) {
    open();
    constexpr std::uint32_t kNoteText = 1109, kLinkType = 800, kLinkReference = 802;
    struct Case {
        const char* what;
        bool linked;
        Qt::KeyboardModifiers keys;
        bool selected;
        Qt::CursorShape hover;
    };
    const Case cases[] = {
        {"a plain click on a linked note", true, {}, false, Qt::PointingHandCursor},
        {"Ctrl+click on a linked note", true, Qt::ControlModifier, true, Qt::PointingHandCursor},
        {"a plain click on a note without a link", false, {}, true, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::object* note = nullptr;
        {
            opf::transaction_object made(currentModel(), "Note");
            note = opf::framework::instance().create_object(nbx::meta_type::diagram_note, activeView()->modelView());
            ASSERT_NE(note, nullptr);
            ASSERT_TRUE(note->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{600, 420})));
            ASSERT_TRUE(note->set_property(kNoteText, opf::string_property("See the customers.")));
            if (c.linked) {
                ASSERT_TRUE(note->set_property(kLinkType, opf::short_property(1)));
                ASSERT_TRUE(note->set_property(kLinkReference, opf::reference_property(tableNamed("CUSTOMER"))));
            }
            ASSERT_TRUE(made.commit());
        }
        settle();
        QGraphicsItem* shown = activeView()->canvas().componentForDrawable(note);
        ASSERT_NE(shown, nullptr);
        click(at({720, 560}));
        const QPoint onNote = at(shown->sceneBoundingRect().center());
        EXPECT_EQ(hover(onNote), c.hover);
        click(onNote, c.keys);
        settle();
        EXPECT_EQ(shown->isSelected(), c.selected);
        if (c.linked && !c.selected) {
            EXPECT_EQ(selectedName(), "CUSTOMER") << "the link's table is shown";
            diagramScreenshot("interaction-note-link-followed");
        }
        currentModel()->undo();
        settle();
    }
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
