// Moving symbols: a drag of selected boxes is one "Move Graphics" undone and
// redone by the model's history; Shift and the arrows nudge by one grid step
// of each direction; nothing selected, the arrows scroll; a move never
// touches the relations of the moved tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <optional>
#include <string>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "nbx/diagram_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

class Moving : public InteractionTest {
protected:
    QPoint place(const char* table) const {
        const auto p = pointProperty(activeView()->canvas().drawableForComponent(boxNamed(table)),
                                     drawable_prop::top_left_point);
        return p ? QPoint(p->x, p->y) : QPoint(-1, -1);
    }
    std::size_t relationsOf(const char* table) const {
        std::vector<opf::object*> relations;
        opf::children_by_type(tableNamed(table), relations, nbx::meta_type::relation);
        return relations.size();
    }
};

TEST_F(Moving, ADragOfSelectedBoxesIsOneChangeThatUndoPutsBack) {
    open();
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        QPoint by;
        QPoint customerAfter;
        QPoint productAfter;
    };
    const Case cases[] = {
        {"one box", {"CUSTOMER"}, {150, 90}, {230, 150}, {460, 60}},
        {"two boxes together", {"CUSTOMER", "PRODUCT"}, {40, 200}, {120, 260}, {500, 260}},
        {"never past the top-left edge", {"CUSTOMER"}, {-300, -300}, {0, 0}, {460, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(place("CUSTOMER"), QPoint(80, 60));
        click(at({720, 560}));
        for (const char* table : c.selected) click(namePoint(table), Qt::ShiftModifier);
        const std::string before = fileBytes();
        const QPoint from = namePoint("CUSTOMER");
        drag(from, from + c.by);
        settle();
        EXPECT_EQ(place("CUSTOMER"), c.customerAfter);
        EXPECT_EQ(place("PRODUCT"), c.productAfter);
        EXPECT_EQ(boxNamed("CUSTOMER")->pos().toPoint(), c.customerAfter) << "the box stands where its figure says";
        EXPECT_EQ(relationsOf("ORDERS"), 1u) << "a move never touches relations";
        const std::string after = fileBytes();
        expectUndoAndRedo("Move Graphics", before, after);
        currentModel()->undo();
        settle();
        EXPECT_EQ(boxNamed("CUSTOMER")->pos().toPoint(), QPoint(80, 60)) << "undo puts the box back";
        currentModel()->clear_history();
    }
    diagramScreenshot("interaction-moved");
}

TEST_F(Moving, EscapeDuringADragPutsTheBoxesBackAndChangesNothing) {
    open();
    click(namePoint("CUSTOMER"));
    const std::string before = fileBytes();
    QWidget* viewport = activeView()->viewport();
    const QPoint from = namePoint("CUSTOMER");
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint step = from + QPoint(30 * i, 20 * i);
        QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    EXPECT_NE(boxNamed("CUSTOMER")->pos().toPoint(), QPoint(80, 60)) << "the box follows the pointer";
    key(Qt::Key_Escape);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(120, 80));
    settle();
    EXPECT_EQ(boxNamed("CUSTOMER")->pos().toPoint(), QPoint(80, 60)) << "back where it was";
    EXPECT_TRUE(fileBytes() == before);
    EXPECT_FALSE(currentModel()->can_undo());
}

TEST_F(Moving, AClickWithoutADragMovesNothing) {
    open();
    click(namePoint("CUSTOMER"));
    drag(namePoint("CUSTOMER"), namePoint("CUSTOMER") + QPoint(1, 1));
    EXPECT_EQ(place("CUSTOMER"), QPoint(80, 60));
    EXPECT_FALSE(currentModel()->can_undo());
}

TEST_F(Moving, ShiftAndTheArrowsNudgeByTheGridSpacingOfTheirDirection) {
    open();
    ASSERT_TRUE(setGridSpacing(24, 12));
    click(namePoint("CUSTOMER"));
    struct Case {
        int key;
        QPoint after;
    };
    const Case cases[] = {
        {Qt::Key_Right, {104, 60}}, {Qt::Key_Down, {104, 72}}, {Qt::Key_Left, {80, 72}}, {Qt::Key_Up, {80, 60}},
    };
    for (const Case& c : cases) {
        const std::string before = fileBytes();
        key(c.key, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(place("CUSTOMER"), c.after);
        const std::string after = fileBytes();
        expectUndoAndRedo("Move Graphics", before, after);
    }
    // A row selected: nudging moves nothing.
    click(rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")));
    const std::string before = fileBytes();
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(fileBytes() == before);
}

// On a diagram that snaps to its grid the box pressed lands on the closest
// grid point and the other selected boxes keep their places around it; a
// nudge goes one grid step and lands on the grid too.
TEST_F(Moving, OnADiagramThatSnapsDragsAndNudgesLandOnTheGrid) {
    open();
    {
        opf::transaction_object grid(currentModel(), "Change Diagram");
        opf::object* diagram = activeView()->modelView();
        ASSERT_TRUE(diagram->set_property(diagram_prop::horizontal_grid_spacing, opf::int_property(24)));
        ASSERT_TRUE(diagram->set_property(diagram_prop::vertical_grid_spacing, opf::int_property(12)));
        ASSERT_TRUE(diagram->set_property(diagram_prop::snap_to_grid, opf::bool_property(true)));
        ASSERT_TRUE(grid.commit());
    }
    settle();
    currentModel()->clear_history();
    struct DragCase {
        const char* name;
        std::vector<const char*> selected;
        QPoint by;
        QPoint customerAfter;
        QPoint productAfter;
    };
    const DragCase drags[] = {
        {"one box", {"CUSTOMER"}, {150, 95}, {240, 156}, {460, 60}},
        {"the other box keeps its place beside it", {"CUSTOMER", "PRODUCT"}, {150, 95}, {240, 156}, {620, 156}},
        {"up to the edge", {"CUSTOMER"}, {-300, -300}, {0, 0}, {460, 60}},
    };
    for (const DragCase& c : drags) {
        SCOPED_TRACE(c.name);
        click(at({720, 560}));
        for (const char* table : c.selected) click(namePoint(table), Qt::ShiftModifier);
        const std::string before = fileBytes();
        drag(namePoint("CUSTOMER"), namePoint("CUSTOMER") + c.by);
        settle();
        EXPECT_EQ(place("CUSTOMER"), c.customerAfter);
        EXPECT_EQ(place("PRODUCT"), c.productAfter);
        expectUndoAndRedo("Move Graphics", before, fileBytes());
        currentModel()->undo();
        settle();
        ASSERT_EQ(place("CUSTOMER"), QPoint(80, 60));
        currentModel()->clear_history();
    }
    click(at({720, 560}));
    click(namePoint("CUSTOMER"));
    struct NudgeCase {
        int key;
        QPoint after;
    };
    const NudgeCase nudges[] = {
        {Qt::Key_Right, {96, 60}}, {Qt::Key_Down, {96, 72}}, {Qt::Key_Left, {72, 72}}, {Qt::Key_Up, {72, 60}},
    };
    for (const NudgeCase& c : nudges) {
        const std::string before = fileBytes();
        key(c.key, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(place("CUSTOMER"), c.after) << c.key;
        expectUndoAndRedo("Move Graphics", before, fileBytes());
    }
    diagramScreenshot("interaction-snapped-to-the-grid");
}

TEST_F(Moving, WithNothingSelectedTheArrowsScrollBySixteenthsOfTheWindow) {
    open();
    activeView()->setMagnification(200);
    settle();
    click(at({720, 560}));
    QScrollBar* bar = activeView()->horizontalScrollBar();
    bar->setValue(0);
    key(Qt::Key_Right);
    EXPECT_EQ(bar->value(), activeView()->viewport()->width() / 16);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(bar->value(), 0) << "never before the canvas's edge";
}

// A move of a table in a logical model drawn in Barker notation keeps the table's
// subtype relations (the move is never a way to take a subtype out of its
// supertype).
TEST_F(Moving, AMoveInALogicalBarkerModelKeepsTheSubtypeRelations) {
    open();
    // The sample converted to the logical database, as a user converts it.
    std::vector<std::uint32_t> logicalKinds;
    for (std::uint32_t k = 1; k < 2000; ++k)
        if (nbx::NBXDatabaseLogical::isLogicalDatabase(k)) logicalKinds.push_back(k);
    bool converted = false;
    for (std::uint32_t k : logicalKinds) {
        nbx::NBXModel::ConversionIdMap forward;
        nbx::NBXModel::ConversionIdMap reverse;
        if ((converted = nbx::NBXModel::convertModelAndIdMaps(currentModel(), forward, reverse, k, "Orders"))) break;
    }
    ASSERT_TRUE(converted) << logicalKinds.size() << " logical kinds";
    settle();
    ASSERT_TRUE(nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(currentModel())));
    ASSERT_NE(boxNamed("PRODUCT"), nullptr);
    {
        opf::transaction_object barker(currentModel(), "Barker");
        ASSERT_TRUE(nbx::NBXModel::setNotation(currentModel()->as_object(), nbx::NBXModel::Barker));
        ASSERT_NE(nbx::diagrams::NBXDiagramEdits::createRelation(tableNamed("CUSTOMER"), tableNamed("PRODUCT"), 6),
                  nullptr);
        ASSERT_TRUE(barker.commit());
    }
    settle();
    currentModel()->clear_history();
    click(namePoint("PRODUCT"));
    const std::string before = fileBytes();
    drag(namePoint("PRODUCT"), namePoint("PRODUCT") + QPoint(60, 300));
    settle();
    EXPECT_EQ(relationsOf("PRODUCT"), 1u) << "the subtype relation stays";
    EXPECT_EQ(place("PRODUCT"), QPoint(520, 360));
    expectUndoAndRedo("Move Graphics", before, fileBytes());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
