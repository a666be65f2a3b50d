// Subtypes placed by moving boxes on a diagram of a logical model in Barker
// notation, where a subtype's box stands inside its supertype's: a table
// let go over another becomes its subtype; inside its supertype it keeps
// the place it was given; dragged out onto the canvas it stops being a
// subtype in one change with the move; Shift and the arrows move it within
// its supertype. Other notations and databases only move the boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "interaction_fixture.h"
#include "nbx/database_families.h"
#include "nbx/diagram_edits.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::diagram::interaction::testing {
namespace {

using nbx::NBXModel;
using nbx::diagrams::NBXDiagramEdits;

class SubtypeMoves : public InteractionTest {
protected:
    // The sample in the notation, converted to the logical database first
    // unless `logical` is false.
    void openIn(NBXModel::NOTATION notation, bool logical = true) {
        open();
        if (logical) {
            bool converted = false;
            for (std::uint32_t k = 1; k < 2000 && !converted; ++k) {
                if (!nbx::NBXDatabaseLogical::isLogicalDatabase(k)) continue;
                NBXModel::ConversionIdMap forward;
                NBXModel::ConversionIdMap reverse;
                converted = NBXModel::convertModelAndIdMaps(currentModel(), forward, reverse, k, "Orders");
            }
            ASSERT_TRUE(converted);
            settle();
        }
        opf::transaction_object change(currentModel(), "Notation");
        ASSERT_TRUE(NBXModel::setNotation(currentModel()->as_object(), notation));
        ASSERT_TRUE(change.commit());
        settle();
        currentModel()->clear_history();
    }
    opf::object* figure(const char* table) const { return boxNamed(table)->drawable(); }
    bool isSubtype(const char* table, const char* supertype) const {
        return NBXDiagramEdits::isSubtypeOf(tableNamed(table), tableNamed(supertype));
    }
    // The tables whose boxes the table's box holds, in order.
    std::vector<std::string> heldBy(const char* table) const {
        std::vector<std::string> names;
        const opf::value_ref value = figure(table)->read_property(drawable_prop::contained_drawables);
        if (const opf::vector_property* list = value.as_vector())
            for (const opf::abstract_property* element : list->elements())
                if (const auto* ref = dynamic_cast<const opf::reference_property*>(element))
                    names.push_back(opf::object_name(nbx::diagrams::NBXDiagramFigures::modelObject(ref->value())));
        return names;
    }
    std::optional<QPoint> offsetOf(const char* table) const {
        const auto p = pointProperty(figure(table), drawable_prop::drawable_offset);
        return p ? std::optional<QPoint>(QPoint(p->x, p->y)) : std::nullopt;
    }
    // Where the box stands inside its container, from the inner corner.
    QPoint placeInside(const char* table) const {
        const CnubixObjectComp* box = boxNamed(table);
        const CnubixObjectComp* outer = box->containerBox();
        return outer != nullptr ? (box->pos() - outer->nestedAreaCorner()).toPoint() : QPoint(-1, -1);
    }
    void makeSubtype(const char* table, const char* supertype) {
        opf::transaction_object change(currentModel(), "Subtype");
        ASSERT_NE(NBXDiagramEdits::addSubtypeRelation(activeView()->modelView(), tableNamed(supertype),
                                                      tableNamed(table)),
                  nullptr);
        ASSERT_TRUE(change.commit());
        settle();
        currentModel()->clear_history();
    }
    void select(const std::vector<const char*>& tables) {
        click(at({900, 700}));
        for (const char* table : tables) click(namePoint(table), Qt::ShiftModifier);
    }
    std::string undoName() const { return currentModel()->undo_name(); }
    // PRODUCT is no subtype of CUSTOMER and stands on its own.
    void expectProductOnItsOwn() const {
        EXPECT_FALSE(isSubtype("PRODUCT", "CUSTOMER"));
        EXPECT_TRUE(heldBy("CUSTOMER").empty());
        EXPECT_EQ(boxNamed("PRODUCT")->containerBox(), nullptr);
    }
    void expectOnlyAMoveOntoCustomer() {
        select({"PRODUCT"});
        drag(namePoint("PRODUCT"), namePoint("CUSTOMER") + QPoint(0, 20));
        settle();
        expectProductOnItsOwn();
        EXPECT_EQ(undoName(), "Move Graphics");
        currentModel()->undo();
        EXPECT_FALSE(currentModel()->can_undo()) << "the move alone";
    }
};

TEST_F(SubtypeMoves, ATableLetGoOverAnotherBecomesItsSubtypeDrawnInsideIt) {
    openIn(NBXModel::Barker);
    const QSizeF customerSize = boxNamed("CUSTOMER")->boxRect().size();
    const qreal customerHeight = customerSize.height();
    select({"PRODUCT"});
    const std::string before = fileBytes();
    drag(namePoint("PRODUCT"), namePoint("CUSTOMER") + QPoint(0, 20));
    settle();
    EXPECT_TRUE(isSubtype("PRODUCT", "CUSTOMER"));
    EXPECT_EQ(heldBy("CUSTOMER"), std::vector<std::string>{"PRODUCT"});
    ASSERT_EQ(boxNamed("PRODUCT")->containerBox(), boxNamed("CUSTOMER"));
    EXPECT_EQ(placeInside("PRODUCT"), QPoint(0, 0)) << "the first place: 20 from the left, 20 below the rows";
    EXPECT_TRUE(boxNamed("CUSTOMER")->boxRect().contains(boxNamed("PRODUCT")->boxRect()));
    EXPECT_GE(boxNamed("CUSTOMER")->boxRect().height(),
              customerHeight + boxNamed("PRODUCT")->boxRect().height() + 40)
        << "the supertype grows to hold it";
    EXPECT_TRUE(refusals.empty());
    diagramScreenshot("subtype-drawn-inside-its-supertype");
    const std::string after = fileBytes();

    ASSERT_EQ(undoName(), "Add Subtype Table") << "the model took the new subtype: committed";
    currentModel()->undo();
    settle();
    expectProductOnItsOwn();
    EXPECT_EQ(boxNamed("CUSTOMER")->boxRect().size(), customerSize) << "without it the supertype is as before";
    ASSERT_EQ(undoName(), "Move Graphics");
    currentModel()->undo();
    settle();
    EXPECT_TRUE(fileBytes() == before);
    currentModel()->redo();
    currentModel()->redo();
    settle();
    EXPECT_TRUE(fileBytes() == after);
    EXPECT_EQ(boxNamed("PRODUCT")->containerBox(), boxNamed("CUSTOMER"));
}

// ORDERS and PRODUCT inside CUSTOMER, stacked in that order.
TEST_F(SubtypeMoves, InsideItsSupertypeASubtypeKeepsThePlaceItWasGiven) {
    openIn(NBXModel::Barker);
    makeSubtype("PRODUCT", "CUSTOMER");
    makeSubtype("ORDERS", "CUSTOMER");
    ASSERT_EQ(heldBy("CUSTOMER"), (std::vector<std::string>{"PRODUCT", "ORDERS"}));
    const int productHeight = static_cast<int>(boxNamed("PRODUCT")->boxRect().height());
    ASSERT_EQ(placeInside("ORDERS"), QPoint(0, productHeight + 20)) << "stacked 20 below the one before";
    struct Case {
        const char* name;
        QPoint by;
        std::optional<QPoint> offset;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"away from the corner", {40, 30}, QPoint(40, productHeight + 50), {"PRODUCT", "ORDERS"}},
        {"past the corner: no offset, first", {-30, -(productHeight + 35)}, std::nullopt, {"ORDERS", "PRODUCT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select({"ORDERS"});
        const std::string before = fileBytes();
        drag(namePoint("ORDERS"), namePoint("ORDERS") + c.by);
        settle();
        EXPECT_EQ(offsetOf("ORDERS"), c.offset);
        EXPECT_EQ(heldBy("CUSTOMER"), c.order);
        EXPECT_TRUE(isSubtype("ORDERS", "CUSTOMER"));
        EXPECT_EQ(placeInside("ORDERS"), c.offset.value_or(QPoint(0, 0))) << "the box stands at its offset";
        EXPECT_EQ(undoName(), "Move Subtype Table");
        currentModel()->undo();
        EXPECT_EQ(undoName(), "Move Graphics");
        currentModel()->undo();
        settle();
        EXPECT_TRUE(fileBytes() == before);
        EXPECT_EQ(placeInside("ORDERS"), QPoint(0, productHeight + 20)) << "undo puts it back";
        currentModel()->clear_history();
    }
}

TEST_F(SubtypeMoves, ASubtypeDraggedOutOntoTheCanvasStopsBeingOneInOneChange) {
    openIn(NBXModel::Barker);
    makeSubtype("PRODUCT", "CUSTOMER");
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        bool stillSubtype;
        const char* undoName;
    };
    const Case cases[] = {
        {"alone: taken out", {"PRODUCT"}, false, "Remove Subtype Relations"},
        {"with another box: a plain move", {"PRODUCT", "ORDERS"}, true, "Move Graphics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selected);
        const QPoint startInside = placeInside("PRODUCT");
        const std::string before = fileBytes();
        const QPoint from = namePoint("PRODUCT");
        const QPoint to = at({760, 600});
        drag(from, to);
        settle();
        EXPECT_EQ(isSubtype("PRODUCT", "CUSTOMER"), c.stillSubtype);
        EXPECT_EQ(heldBy("CUSTOMER").size(), c.stillSubtype ? 1u : 0u);
        if (!c.stillSubtype) {
            EXPECT_EQ(boxNamed("PRODUCT")->containerBox(), nullptr);
            const auto p = pointProperty(figure("PRODUCT"), drawable_prop::top_left_point);
            ASSERT_TRUE(p);
            EXPECT_EQ(boxNamed("PRODUCT")->pos().toPoint(), QPoint(p->x, p->y)) << "it stays where it was let go";
            EXPECT_FALSE(boxNamed("CUSTOMER")->boxRect().intersects(boxNamed("PRODUCT")->boxRect()));
            diagramScreenshot("subtype-dragged-out-of-its-supertype");
        } else {
            EXPECT_EQ(placeInside("PRODUCT"), startInside) << "it stays inside its supertype";
        }
        EXPECT_EQ(undoName(), c.undoName);
        const std::string after = fileBytes();
        expectUndoAndRedo(c.undoName, before, after);
        currentModel()->undo();
        settle();
        EXPECT_TRUE(isSubtype("PRODUCT", "CUSTOMER")) << "one undo brings the relation back";
        EXPECT_EQ(placeInside("PRODUCT"), startInside) << "and the place inside";
        currentModel()->clear_history();
    }
}

TEST_F(SubtypeMoves, ASupertypeMovedTakesItsSubtypesAlongAndOnlyMoves) {
    openIn(NBXModel::Barker);
    makeSubtype("PRODUCT", "CUSTOMER");
    select({"CUSTOMER"});
    const QPoint productAt = namePoint("PRODUCT");
    // Let go with the pointer where its subtype stood.
    drag(namePoint("CUSTOMER"), productAt + QPoint(0, 10));
    settle();
    EXPECT_EQ(undoName(), "Move Graphics");
    currentModel()->undo();
    EXPECT_FALSE(currentModel()->can_undo()) << "one change: the move";
    currentModel()->redo();
    settle();
    EXPECT_TRUE(isSubtype("PRODUCT", "CUSTOMER"));
    EXPECT_EQ(heldBy("CUSTOMER"), std::vector<std::string>{"PRODUCT"});
    EXPECT_EQ(placeInside("PRODUCT"), QPoint(0, 0)) << "the subtype moved with it";
    const auto p = pointProperty(figure("PRODUCT"), drawable_prop::top_left_point);
    ASSERT_TRUE(p);
    EXPECT_EQ(QPoint(p->x, p->y), boxNamed("PRODUCT")->pos().toPoint()) << "its figure's place with it";
    EXPECT_TRUE(refusals.empty());
}

// Outside a logical model in Barker notation a table let go over another
// only moves.
TEST_F(SubtypeMoves, InALogicalModelInIENotationMovesLeaveRelationsAlone) {
    openIn(NBXModel::IE);
    expectOnlyAMoveOntoCustomer();
}

TEST_F(SubtypeMoves, InAPhysicalModelInBarkerNotationMovesLeaveRelationsAlone) {
    openIn(NBXModel::Barker, false);
    expectOnlyAMoveOntoCustomer();
}

TEST_F(SubtypeMoves, WhileDraggingThePointerTellsThatTheBoxWouldGoInside) {
    openIn(NBXModel::Barker);
    select({"PRODUCT"});
    QWidget* viewport = activeView()->viewport();
    const QPoint from = namePoint("PRODUCT");
    const QPoint overCustomer = namePoint("CUSTOMER") + QPoint(0, 20);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    struct Case {
        const char* name;
        QPoint to;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {"over another table", overCustomer, Qt::DragCopyCursor},
        {"over empty canvas", at({760, 600}), Qt::SizeAllCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 4; ++i) {
            const QPoint step = from + (c.to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
        EXPECT_EQ(viewport->cursor().shape(), c.shape);
    }
    key(Qt::Key_Escape);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at({760, 600}));
    EXPECT_FALSE(currentModel()->can_undo());
}

TEST_F(SubtypeMoves, ShiftAndTheArrowsMoveASubtypeWithinItsSupertype) {
    openIn(NBXModel::Barker);
    {
        opf::transaction_object spacing(currentModel(), "Grid");
        ASSERT_TRUE(activeView()->modelView()->set_property(diagram_prop::horizontal_grid_spacing,
                                                            opf::int_property(24)));
        ASSERT_TRUE(activeView()->modelView()->set_property(diagram_prop::vertical_grid_spacing,
                                                            opf::int_property(12)));
        ASSERT_TRUE(spacing.commit());
    }
    makeSubtype("PRODUCT", "CUSTOMER");
    const auto topLeft = pointProperty(figure("PRODUCT"), drawable_prop::top_left_point);
    select({"PRODUCT"});
    struct Case {
        int key;
        std::optional<QPoint> offset;
    };
    const Case cases[] = {
        {Qt::Key_Right, QPoint(24, 0)}, {Qt::Key_Down, QPoint(24, 12)}, {Qt::Key_Left, QPoint(0, 12)},
        {Qt::Key_Left, QPoint(0, 12)},  // never left of the inner area
        {Qt::Key_Up, std::nullopt},     // back at the corner: the offset goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string before = fileBytes();
        key(c.key, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(offsetOf("PRODUCT"), c.offset);
        EXPECT_EQ(placeInside("PRODUCT"), c.offset.value_or(QPoint(0, 0)));
        if (fileBytes() != before) expectUndoAndRedo("Move Subtype Table", before, fileBytes());
    }
    const auto p = pointProperty(figure("PRODUCT"), drawable_prop::top_left_point);
    EXPECT_EQ(p->x, topLeft->x) << "the figure's own place is not nudged";
    currentModel()->clear_history();
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(currentModel()->can_undo()) << "at the corner already: nothing changes";
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
