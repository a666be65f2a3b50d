// The canvas over a small model: a diagram with a table's figure whose box
// follows every change of the figure, undo and redo included (the model's
// history is the canvas's), the display options it caches, and the streams
// of its box states.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "core/canvas_model.h"
#include "core/controller_hooks.h"
#include "core/diagram_ids.h"
#include "core/property_bridge.h"
#include "core/symbol.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram {
namespace {

namespace type = nbx::meta_type;

// What the components asked of their controller.
class RecordingController : public CnubixControllerHooks {
public:
    void removeDrawableComponent(opf::object* drawable) override { removedDrawables.push_back(drawable); }
    void removeSymbolComponent(QGraphicsItem* symbol) override { removedSymbols.push_back(symbol); }
    QGraphicsItem* findOrCreateComponent(opf::object*, bool, opf::observer*) override { return nullptr; }
    void watchObject(opf::object* drawable) override { watched.push_back(drawable); }
    void unwatchObject(opf::object*) override {}
    void forgetComponent(QGraphicsItem* component) override { forgotten.push_back(component); }

    std::vector<opf::object*> removedDrawables;
    std::vector<QGraphicsItem*> removedSymbols;
    std::vector<opf::object*> watched;
    std::vector<QGraphicsItem*> forgotten;
};

// A box that keeps a state and reports a size for its content.
class TestBox : public CnubixComponentRectBase, public BoxStateHolder {
public:
    using CnubixComponentRectBase::CnubixComponentRectBase;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    BoxState boxState() const override { return state; }
    void applyBoxState(const BoxState& s) override { state = s; }
    QSizeF contentSize(qreal) override { return QSizeF(120, 80); }
    void relayout() override {
        ++layouts;
        order = ++laidOutSoFar;
    }
    BoxState state;
    int layouts = 0;
    int order = 0;  // when it was laid out last, among all boxes
    static inline int laidOutSoFar = 0;
};

class CanvasModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        opf::object* subset = m.create(type::model_subset, nullptr, "S");
        diagram = m.create(type::diagram, subset, "D");
        table = m.create(type::table, nullptr, "CUSTOMER");
        figure = m.create(type::table_graphics, diagram);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(m.set(figure, drawable_prop::model_object, opf::reference_property(table)));
        ASSERT_TRUE(m.set(figure, drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{40, 50})));
        ASSERT_TRUE(m.set(figure, drawable_prop::width, opf::int_property(200)));
        ASSERT_TRUE(m.set(figure, drawable_prop::height, opf::int_property(100)));
        m.commit();
        canvas.attachModelView(diagram);
        box = new TestBox(&controller);
        canvas.addItem(box);
        box->setDrawable(figure);
        canvas.registerComponent(box, figure);
        DrawablePropertyMap::instance().applyDrawable(figure, *box);
        canvas.layoutPendingBoxes();
    }

    // One named change of the figure, as an edit makes it.
    void change(std::uint32_t property, const opf::abstract_property& value) {
        m.model().begin_transaction("Change");
        ASSERT_TRUE(figure->set_property(property, value));
        m.model().end_transaction();
        canvas.layoutPendingBoxes();
    }

    nbx_test::object_test_model m;
    opf::object* diagram = nullptr;
    opf::object* table = nullptr;
    opf::object* figure = nullptr;
    RecordingController controller;
    CnubixModel canvas;
    TestBox* box = nullptr;
};

TEST_F(CanvasModelTest, ABoxStandsWhereItsFigureSays) {
    EXPECT_EQ(box->boxRect(), QRectF(40, 50, 200, 100));
    EXPECT_EQ(canvas.componentForDrawable(figure), box);
    EXPECT_EQ(canvas.componentForModelObject(table), box);
    EXPECT_EQ(box->shownObject(), table);
}

struct GeometryCase {
    const char* name;
    std::uint32_t property;
    std::shared_ptr<opf::abstract_property> value;
    QRectF after;
};

class BoxFollowsItsFigure : public CanvasModelTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(BoxFollowsItsFigure, AndUndoAndRedoToo) {
    const QRectF before = box->boxRect();
    change(GetParam().property, *GetParam().value);
    EXPECT_EQ(box->boxRect(), GetParam().after) << "the change";
    ASSERT_TRUE(canvas.canUndo());
    ASSERT_TRUE(canvas.undo());
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->boxRect(), before) << "undone";
    ASSERT_TRUE(canvas.redo());
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->boxRect(), GetParam().after) << "redone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxFollowsItsFigure,
    ::testing::Values(
        GeometryCase{"moved", drawable_prop::top_left_point,
                     std::make_shared<nbx::point_property>(nbx::OPFPoint{300, 10}), QRectF(300, 10, 200, 100)},
        GeometryCase{"wider", drawable_prop::width, std::make_shared<opf::int_property>(260), QRectF(40, 50, 260, 100)},
        GeometryCase{"taller", drawable_prop::height, std::make_shared<opf::int_property>(200),
                     QRectF(40, 50, 200, 200)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasModelTest, AFigureWithoutSizeTakesItsContentsSize) {
    m.model().begin_transaction("Auto");
    ASSERT_TRUE(figure->delete_property(drawable_prop::width));
    ASSERT_TRUE(figure->delete_property(drawable_prop::height));
    m.model().end_transaction();
    canvas.layoutPendingBoxes();
    EXPECT_TRUE(box->isAutoWidth());
    EXPECT_EQ(box->boxRect().size(), QSizeF(120, 80));
}

TEST_F(CanvasModelTest, ADeletedFigureTakesItsComponentAway) {
    m.model().begin_transaction("Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(figure));
    m.model().end_transaction();
    ASSERT_EQ(controller.removedDrawables.size(), 1u);
    EXPECT_EQ(controller.removedDrawables.front(), figure);
    EXPECT_EQ(box->drawable(), nullptr) << "it watches the figure no more";
}

TEST_F(CanvasModelTest, AnOptionChangeIsReadAgainAndLaysTheBoxesOut) {
    EXPECT_TRUE(canvas.options().displayTableRelations) << "a diagram without the value shows table relations";
    EXPECT_EQ(canvas.options().categorySeparatorHeight, 1);
    const int layouts = box->layouts;
    m.model().begin_transaction("Option");
    ASSERT_TRUE(diagram->set_property(diagram_prop::display_3d, opf::bool_property(true)));
    m.model().end_transaction();
    EXPECT_TRUE(canvas.reloadOption(diagram_prop::display_3d));
    EXPECT_TRUE(canvas.options().display3D);
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->layouts, layouts + 1);
    EXPECT_EQ(box->threeDInset(), 2);
}

TEST_F(CanvasModelTest, ABlendColourOfASolidExpandIconLaysNothingOut) {
    m.model().begin_transaction("Option");
    ASSERT_TRUE(diagram->set_property(diagram_prop::expand_icon_fill_is_solid, opf::bool_property(true)));
    ASSERT_TRUE(diagram->set_property(diagram_prop::expand_icon_blend_from_color, opf::int_property(0x0000FF)));
    m.model().end_transaction();
    const int layouts = box->layouts;
    EXPECT_TRUE(canvas.reloadOption(diagram_prop::expand_icon_blend_from_color));
    canvas.layoutPendingBoxes();
    EXPECT_EQ(box->layouts, layouts);
    EXPECT_EQ(canvas.options().expandIconBlendFromColor, QColor(255, 0, 0)) << "the colour is read all the same";
}

TEST_F(CanvasModelTest, BoxStatesGoToTheNextOpeningAndADamagedStreamIsDroppedWithAMessage) {
    box->state.rowsShown = false;
    box->state.collapsedCategories = {3};
    const QByteArray stream = canvas.writeObjectCompInfo();
    box->state = BoxState{};
    QString message;
    ASSERT_TRUE(canvas.readObjectCompInfo(stream, &message));
    EXPECT_FALSE(box->state.rowsShown);
    EXPECT_EQ(box->state.collapsedCategories, std::vector<std::int32_t>{3});

    box->state = BoxState{};
    QByteArray damaged = stream;
    damaged.chop(2);
    std::vector<QString> told;
    QObject::connect(&canvas, &CnubixModel::streamDropped, [&](const QString& text) { told.push_back(text); });
    EXPECT_FALSE(canvas.readObjectCompInfo(damaged, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(box->state, BoxState{}) << "nothing of the damaged record is applied";
}

TEST_F(CanvasModelTest, ARecordOfAFigureNoLongerOnTheDiagramIsPassedOverWhole) {
    // The figure of the first record was deleted while the window was closed.
    BoxState gone;
    gone.rowsShown = false;
    gone.collapsedCategories = {11, 12, 13};
    gone.scrollPosition = 40;
    BoxState kept;
    kept.collapsedCategories = {7};
    const QByteArray stream = writeBoxStates({{999999, gone}, {static_cast<std::int32_t>(figure->id()), kept}});
    ASSERT_TRUE(canvas.readObjectCompInfo(stream));
    EXPECT_EQ(box->state, kept) << "the box's own record is read, not the rest of another's";
}

TEST_F(CanvasModelTest, TheCanvasKeepsNoHistoryOfItsOwn) {
    EXPECT_FALSE(canvas.canRedo());
    change(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{1, 2}));
    EXPECT_EQ(canvas.canUndo(), m.model().can_undo());
    ASSERT_TRUE(canvas.undo());
    EXPECT_TRUE(m.model().can_redo()) << "the canvas's undo is the model's";
}

// --- boxes laid out as a paint needs them ------------------------------------------------------

// Boxes of fixed sizes beside the fixture's, each laid out only on demand.
class LaidOutOnDemand : public CanvasModelTest {
protected:
    TestBox* addBox(const char* name, QRectF at) {
        m.model().begin_transaction("Add");
        opf::object* t = m.create(type::table, nullptr, name);
        opf::object* f = m.create(type::table_graphics, diagram);
        EXPECT_TRUE(m.set(f, drawable_prop::model_object, opf::reference_property(t)));
        EXPECT_TRUE(m.set(f, drawable_prop::top_left_point,
                          nbx::point_property(nbx::OPFPoint{static_cast<int>(at.x()), static_cast<int>(at.y())})));
        EXPECT_TRUE(m.set(f, drawable_prop::width, opf::int_property(static_cast<int>(at.width()))));
        EXPECT_TRUE(m.set(f, drawable_prop::height, opf::int_property(static_cast<int>(at.height()))));
        m.model().end_transaction();
        auto* b = new TestBox(&controller);
        canvas.addItem(b);
        b->setDrawable(f);
        canvas.registerComponent(b, f);
        DrawablePropertyMap::instance().applyDrawable(f, *b);
        return b;
    }
};

struct ReachCase {
    const char* name;
    QRectF box;
    bool laidOut;
};

class ABoxIsLaidOutForAnAreaWhenItMayReachIn : public LaidOutOnDemand,
                                               public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ABoxIsLaidOutForAnAreaWhenItMayReachIn, AsItsPlaceSays) {
    const QRectF area(2000, 2000, 500, 400);
    TestBox* b = addBox("T", GetParam().box);
    ASSERT_TRUE(b->layoutInvalid());
    canvas.layoutPendingBoxesIn(area);
    EXPECT_EQ(!b->layoutInvalid(), GetParam().laidOut);
    EXPECT_EQ(b->layouts, GetParam().laidOut ? 1 : 0);
    if (GetParam().laidOut) {
        EXPECT_EQ(b->boxRect(), GetParam().box);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ABoxIsLaidOutForAnAreaWhenItMayReachIn,
                         ::testing::Values(ReachCase{"inside", QRectF(2100, 2100, 100, 80), true},
                                           ReachCase{"reaching_in_from_above_left", QRectF(1500, 1300, 600, 800), true},
                                           ReachCase{"above_left_within_reach_not_reaching_in",
                                                     QRectF(1300, 900, 100, 80), true},
                                           ReachCase{"right_of_it", QRectF(2600, 2100, 100, 80), false},
                                           ReachCase{"below_it", QRectF(2100, 2500, 100, 80), false},
                                           ReachCase{"far_above_left", QRectF(200, 200, 100, 80), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaidOutOnDemand, ALargeBoxInTheAreaWidensTheReachOfTheOthers) {
    const QRectF area(2000, 2000, 500, 400);
    TestBox* large = addBox("LARGE", QRectF(2100, 2050, 1500, 2000));
    // Too far for the least reach, but a box as large reaches in from there.
    TestBox* far = addBox("FAR", QRectF(700, 300, 1400, 1800));
    canvas.layoutPendingBoxesIn(area);
    EXPECT_FALSE(large->layoutInvalid());
    EXPECT_FALSE(far->layoutInvalid()) << "looked at again with the larger reach";
}

TEST_F(LaidOutOnDemand, ABoxLaidOutBeforeIsJudgedByItsKnownSize) {
    TestBox* tall = addBox("TALL", QRectF(2100, 0, 100, 2500));
    canvas.layoutPendingBoxes();
    change(drawable_prop::width, opf::int_property(200));  // the fixture's box, laid out again
    m.model().begin_transaction("Wider");
    ASSERT_TRUE(tall->drawable()->set_property(drawable_prop::width, opf::int_property(120)));
    m.model().end_transaction();
    ASSERT_TRUE(tall->layoutInvalid());
    canvas.layoutPendingBoxesIn(QRectF(2000, 2000, 500, 400));
    EXPECT_FALSE(tall->layoutInvalid()) << "its top is far above, its known rectangle reaches in";
    EXPECT_EQ(tall->boxRect(), QRectF(2100, 0, 120, 2500));
}

TEST_F(LaidOutOnDemand, TheBoxesLeftWaitingAreLaidOutFromTheEventLoopNearestFirst) {
    std::vector<TestBox*> waiting;
    for (int i = 0; i < 12; ++i) waiting.push_back(addBox("W", QRectF(20000 - i * 1500, 20000 - i * 1500, 100, 80)));
    TestBox* gone = addBox("GONE", QRectF(9000, 9000, 100, 80));
    canvas.layoutPendingBoxesIn(QRectF(0, 0, 400, 300));
    ASSERT_GT(canvas.pendingLayouts(), 10u);
    int slices = 0;
    QObject::connect(&canvas, &CnubixModel::boxesLaidOut, [&] { ++slices; });
    canvas.layoutPendingBoxesLater();
    ASSERT_TRUE(canvas.deleteComponent(gone)) << "a box deleted while it waits is passed over";
    EXPECT_EQ(waiting.back()->layouts, 0) << "nothing before the event loop";
    for (int i = 0; i < 1000 && canvas.pendingLayouts() > 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(canvas.pendingLayouts(), 0u);
    EXPECT_GE(slices, 1);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_FALSE(waiting[i]->layoutInvalid()) << i;
        EXPECT_EQ(waiting[i]->layouts, 1) << i;
        if (i > 0) {
            EXPECT_LT(waiting[i]->order, waiting[i - 1]->order) << "the nearer first: " << i;
        }
    }
}

TEST_F(LaidOutOnDemand, BoxesWaitingThatAWholeLayoutTookAreToldAsTheirSlicesWouldTellThem) {
    TestBox* far = addBox("FAR", QRectF(20000, 20000, 100, 80));
    canvas.layoutPendingBoxesIn(QRectF(0, 0, 400, 300));
    canvas.layoutPendingBoxesLater();
    int told = 0;
    QObject::connect(&canvas, &CnubixModel::boxesLaidOut, [&] { ++told; });
    canvas.layoutPendingBoxes();  // a print or a picture of the whole diagram
    ASSERT_FALSE(far->layoutInvalid());
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(told, 1) << "the views widen what they scroll over then";
}

TEST_F(CanvasModelTest, TheDeleteOfAComponentUnregistersIt) {
    EXPECT_FALSE(canvas.deleteComponent(nullptr));
    EXPECT_TRUE(canvas.deleteComponent(box));
    EXPECT_EQ(canvas.componentForDrawable(figure), nullptr);
    EXPECT_EQ(canvas.componentCount(), 0u);
    EXPECT_FALSE(controller.forgotten.empty()) << "the controller forgets it";
}

}  // namespace
}  // namespace qm::diagram
