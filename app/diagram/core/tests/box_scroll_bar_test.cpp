// A box of a fixed height whose rows need more than it gives them: it shows
// a scroll bar beside its rows that scrolls them by one unit a line and 30
// a page, never past either end; the rows hit and drawn follow the offset,
// the box keeps the offset for its next opening, and the bar goes once
// the rows fit again.

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <memory>

#include "core/box_scroll_bar.h"
#include "core/canvas_model.h"
#include "core/controller_hooks.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_bridge.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace qm::diagram {
namespace {

namespace type = nbx::meta_type;

class NoController : public CnubixControllerHooks {
public:
    void removeDrawableComponent(opf::object*) override {}
    void removeSymbolComponent(QGraphicsItem*) override {}
    QGraphicsItem* findOrCreateComponent(opf::object*, bool, opf::observer*) override { return nullptr; }
    void watchObject(opf::object*) override {}
    void unwatchObject(opf::object*) override {}
    void forgetComponent(QGraphicsItem*) override {}
};

// Rows of a given height under a name 20 high that does not scroll.
class TallContent : public BoxContent {
public:
    explicit TallContent(int height) : height_(height) {}
    void setLayoutRequestHandler(std::function<void()>) override {}
    QSizeF layout() override { return QSizeF(150, height_); }
    void paint(QPainter&, QPointF, qreal, bool) override {}

private:
    int height_;
};

class NamedBox : public CnubixObjectComp {
public:
    using CnubixObjectComp::CnubixObjectComp;
    int fixedContentTop() const override { return 20; }
};

class BoxScrollBar : public ::testing::Test {
protected:
    void SetUp() override {
        opf::object* subset = m.create(type::model_subset, nullptr, "S");
        diagram = m.create(type::diagram, subset, "D");
        opf::object* table = m.create(type::table, nullptr, "CUSTOMER");
        figure = m.create(type::table_graphics, diagram);
        ASSERT_TRUE(m.set(figure, drawable_prop::model_object, opf::reference_property(table)));
        ASSERT_TRUE(m.set(figure, drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{40, 50})));
        ASSERT_TRUE(m.set(figure, drawable_prop::width, opf::int_property(200)));
        ASSERT_TRUE(m.set(figure, drawable_prop::height, opf::int_property(120)));
        m.commit();
        canvas.attachModelView(diagram);
        box = new NamedBox(&controller);
        canvas.addItem(box);
        box->setContent(std::make_unique<TallContent>(420));
        box->setDrawable(figure);
        canvas.registerComponent(box, figure);
        DrawablePropertyMap::instance().applyDrawable(figure, *box);
        canvas.layoutPendingBoxes();
        ASSERT_NE(box->scrollBar(), nullptr) << "rows 400 high below the name do not fit into the box";
    }

    // The visible rows' height: the box less its outline and the name.
    int shown() const { return static_cast<int>(box->scrolledRowsRect().height()); }
    int last() const { return 400 - shown(); }

    nbx_test::object_test_model m;
    opf::object* diagram = nullptr;
    opf::object* figure = nullptr;
    NoController controller;
    CnubixModel canvas;
    NamedBox* box = nullptr;
};

TEST_F(BoxScrollBar, StandsBesideTheRowsBelowTheName) {
    const QRectF bar = box->scrollBar()->geometry();
    const QRectF rows = box->scrolledRowsRect();
    EXPECT_EQ(bar.width(), COnDiagramScrollBarComp::kWidth);
    EXPECT_EQ(bar.top(), rows.top()) << "the name is not under the bar";
    EXPECT_EQ(bar.height(), rows.height());
    EXPECT_EQ(bar.right(), rows.right() + 1);
    EXPECT_EQ(box->scrollBar()->bar()->maximum(), last()) << "the last position shows the last rows";
    EXPECT_EQ(box->scrollBar()->bar()->pageStep(), shown()) << "the thumb is as long as what is shown";
}

TEST_F(BoxScrollBar, EachRequestScrollsByItsStepAndNeverPastAnEnd) {
    struct Case {
        const char* name;
        int from;  // -1: the last position
        QAbstractSlider::SliderAction action;
        int to;  // -1: the last position
    };
    const Case cases[] = {
        {"line down", 0, QAbstractSlider::SliderSingleStepAdd, 1},
        {"line up", 10, QAbstractSlider::SliderSingleStepSub, 9},
        {"page down", 0, QAbstractSlider::SliderPageStepAdd, 30},
        {"page up", 40, QAbstractSlider::SliderPageStepSub, 10},
        {"page up near the top stops at the top", 10, QAbstractSlider::SliderPageStepSub, 0},
        {"line up at the top does nothing", 0, QAbstractSlider::SliderSingleStepSub, 0},
        {"line down at the last position does nothing", -1, QAbstractSlider::SliderSingleStepAdd, -1},
        {"page down near the end stops at the last position", -1, QAbstractSlider::SliderPageStepAdd, -1},
        {"to the bottom is ignored", 5, QAbstractSlider::SliderToMaximum, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int from = c.from < 0 ? (c.action == QAbstractSlider::SliderPageStepAdd ? last() - 12 : last()) : c.from;
        box->scrollTo(from);
        ASSERT_EQ(box->scrollOffset(), from);
        box->scrollBar()->bar()->triggerAction(c.action);
        const int expected = c.to < 0 ? last() : c.to;
        EXPECT_EQ(box->scrollOffset(), expected);
        EXPECT_EQ(box->scrollBar()->bar()->value(), expected) << "the bar shows where the rows stand";
    }
}

TEST_F(BoxScrollBar, RowsBelowTheNameAreHitWhereTheyAreDrawn) {
    box->scrollTo(50);
    const QPointF origin = box->contentToScene(QPointF(0, 0));
    struct Case {
        const char* name;
        QPointF content;
        QPointF scene;
    };
    const Case cases[] = {
        {"the name does not scroll", QPointF(10, 5), origin + QPointF(10, 5)},
        {"a row below it is drawn 50 higher", QPointF(10, 100), origin + QPointF(10, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box->contentToScene(c.content), c.scene);
        EXPECT_EQ(box->sceneToContent(c.scene), c.content);
    }
}

TEST_F(BoxScrollBar, TheOffsetIsKeptForTheNextOpeningAndClampedToTheRows) {
    box->scrollTo(70);
    const BoxState kept = box->boxState();
    ASSERT_TRUE(kept.scrollPosition.has_value());
    EXPECT_EQ(*kept.scrollPosition, 70);
    box->scrollTo(0);
    box->applyBoxState(kept);
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->scrollOffset(), 70) << "the next opening scrolls where the last one was";
    BoxState tooFar;
    tooFar.scrollPosition = 5000;
    box->applyBoxState(tooFar);
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->scrollOffset(), last()) << "an offset past the rows stops at the last position";
}

TEST_F(BoxScrollBar, GoesWhenTheRowsFitAgainAndTheRowsStandAtTheirTop) {
    box->scrollTo(40);
    ASSERT_TRUE(m.set(figure, drawable_prop::height, opf::int_property(600)));
    m.commit();
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->scrollBar(), nullptr);
    EXPECT_EQ(box->scrollOffset(), 0);
    EXPECT_FALSE(box->boxState().scrollPosition.has_value()) << "nothing to keep";
    ASSERT_TRUE(canvas.undo());
    canvas.layoutPendingBoxes();
    EXPECT_NE(box->scrollBar(), nullptr) << "undo makes the box short again";
}

}  // namespace
}  // namespace qm::diagram
