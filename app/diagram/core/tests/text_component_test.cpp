// The free text shape: its display script runs in the installed evaluator
// once per change of the model, not on every repaint; an empty output keeps
// the text shown before; without a script, or on another figure type,
// nothing runs. It stands where its figure's points or top-left point put
// it (at the origin without either), sized to its text, and an undo that
// takes its points away puts it back where the figure still says.

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/text_component.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/script_evaluation.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace qm::diagram {
namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t kTextDisplayScript = 834;

// Answers the script's text after "say:", nothing for "quiet".
class CountingEvaluator final : public nbx::NBXScriptEvaluator {
public:
    bool evaluateStandAloneScript(opf::object*, std::string_view script, bool, const nbx::NBXScriptRunLimits&,
                                  std::string& result, std::string&) override {
        ++runs;
        result = script.rfind("say:", 0) == 0 ? std::string(script.substr(4)) : std::string();
        return true;
    }
    int runs = 0;
};

class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        nbx::setScriptEvaluator(&evaluator);
        diagram = m.create(type::diagram, m.create(type::model_subset, nullptr, "S"), "D");
        m.commit();
        canvas.attachModelView(diagram);
    }
    void TearDown() override { nbx::setScriptEvaluator(nullptr); }

    CnubixComponentText* textShape(std::uint32_t figureType, const char* text, const char* script,
                                   const std::function<void(opf::object*)>& place = nullptr) {
        opf::object* figure = m.create(figureType, diagram);
        EXPECT_NE(figure, nullptr);
        if (place) place(figure);
        EXPECT_TRUE(m.set(figure, drawable_prop::text, opf::string_property(text)));
        if (script != nullptr) { EXPECT_TRUE(m.set(figure, kTextDisplayScript, opf::string_property(script))); }
        m.commit();
        auto* shape = new CnubixComponentText(nullptr);
        canvas.addItem(shape);
        shape->setDrawable(figure);
        canvas.registerComponent(shape, figure);
        return shape;
    }
    // Paints the shape as a view would, `times` times.
    void repaint(CnubixComponentText& shape, int times) {
        QImage image(200, 100, QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        for (int i = 0; i < times; ++i) shape.paint(&painter, &option, nullptr);
    }

    CountingEvaluator evaluator;
    nbx_test::object_test_model m;
    opf::object* diagram = nullptr;
    CnubixModel canvas;
};

TEST_F(TextComponentTest, TheScriptRunsOncePerChangeOfTheModel) {
    CnubixComponentText* shape = textShape(type::text, "stored", "say:computed");
    repaint(*shape, 5);
    EXPECT_EQ(shape->shownText(), "computed");
    EXPECT_EQ(evaluator.runs, 1) << "five repaints, one run";
    canvas.noteModelChange();
    repaint(*shape, 3);
    EXPECT_EQ(evaluator.runs, 2) << "a change of the model runs it again, once";
}

TEST_F(TextComponentTest, AnEmptyOutputKeepsTheTextShownBefore) {
    CnubixComponentText* shape = textShape(type::text, "stored", "say:first");
    repaint(*shape, 1);
    ASSERT_EQ(shape->shownText(), "first");
    m.model().begin_transaction("Script");
    ASSERT_TRUE(shape->drawable()->set_property(kTextDisplayScript, opf::string_property("quiet")));
    m.model().end_transaction();
    canvas.noteModelChange();
    repaint(*shape, 1);
    EXPECT_EQ(shape->shownText(), "first");
}

struct NoRun {
    const char* name;
    std::uint32_t figureType;
    const char* script;
};

class TextWithoutScriptRun : public TextComponentTest, public ::testing::WithParamInterface<NoRun> {};

TEST_P(TextWithoutScriptRun, ShowsItsStoredTextWithoutRunningAnything) {
    CnubixComponentText* shape = textShape(GetParam().figureType, "stored", GetParam().script);
    repaint(*shape, 2);
    EXPECT_EQ(shape->shownText(), "stored");
    EXPECT_EQ(evaluator.runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWithoutScriptRun,
                         ::testing::Values(NoRun{"TextWithoutScript", type::text, nullptr},
                                           NoRun{"RectangleWithAScript", type::rectangle, "say:never"}),
                         [](const auto& info) { return std::string(info.param.name); });

opf::vector_property pointsOf(std::initializer_list<nbx::OPFPoint> list) {
    opf::vector_property points;
    for (const nbx::OPFPoint& p : list) points.push_back(new nbx::point_property(p));
    return points;
}

struct PlaceCase {
    const char* name;
    std::function<void(nbx_test::object_test_model&, opf::object*)> place;
    QPoint topLeft;
};

class TextPlace : public TextComponentTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TextPlace, StandsWhereItsFigureSaysSizedToItsText) {
    CnubixComponentText* shape = textShape(type::text, "Ships on Friday", nullptr, [this](opf::object* figure) {
        if (GetParam().place) GetParam().place(m, figure);
    });
    const QSizeF natural = QFontMetricsF(shape->font()).size(0, "Ships on Friday");
    const QRectF drawn = shape->textRect();
    EXPECT_EQ(drawn.topLeft().toPoint(), GetParam().topLeft);
    EXPECT_GE(drawn.width(), natural.width()) << "the whole text fits";
    EXPECT_LT(drawn.width(), natural.width() + 1) << "and no more";
    EXPECT_GE(drawn.height(), natural.height());
    const std::vector<nbx::OPFPoint> corners = shape->textCorners();
    ASSERT_EQ(corners.size(), 4u);
    const int left = GetParam().topLeft.x();
    const int top = GetParam().topLeft.y();
    const int right = left + static_cast<int>(drawn.width());
    const int bottom = top + static_cast<int>(drawn.height());
    EXPECT_EQ(corners, (std::vector<nbx::OPFPoint>{{left, top}, {right, top}, {right, bottom}, {left, bottom}}))
        << "top left, top right, bottom right, bottom left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPlace,
    ::testing::Values(
        PlaceCase{"NoPlaceStored", nullptr, QPoint(0, 0)},
        PlaceCase{"TopLeftPoint",
                  [](nbx_test::object_test_model& m, opf::object* f) {
                      EXPECT_TRUE(m.set(f, drawable_prop::top_left_point, nbx::point_property({40, 70})));
                  },
                  QPoint(40, 70)},
        // The first point is the corner: the stored size is not the drawn one.
        PlaceCase{"ObjectPoints",
                  [](nbx_test::object_test_model& m, opf::object* f) {
                      EXPECT_TRUE(m.set(f, drawable_prop::object_points,
                                        pointsOf({{120, 30}, {125, 30}, {125, 33}, {120, 33}})));
                  },
                  QPoint(120, 30)},
        PlaceCase{"TopLeftPointOverObjectPoints",
                  [](nbx_test::object_test_model& m, opf::object* f) {
                      EXPECT_TRUE(m.set(f, drawable_prop::object_points,
                                        pointsOf({{120, 30}, {300, 30}, {300, 60}, {120, 60}})));
                      EXPECT_TRUE(m.set(f, drawable_prop::top_left_point, nbx::point_property({15, 25})));
                  },
                  QPoint(15, 25)}),
    [](const auto& info) { return std::string(info.param.name); });

// The Text page writes the drawn text's corners into the points and takes
// the top-left point away; Undo gives back what the figure held, one value
// at a time, and Redo the written place again.
struct RewriteCase {
    const char* name;
    bool topLeft;
    bool points;
    QPoint before;
};

class TextPlaceRewritten : public TextComponentTest, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(TextPlaceRewritten, UndoAndRedoPutItWhereTheFigureSays) {
    const RewriteCase& c = GetParam();
    CnubixComponentText* shape = textShape(type::text, "Ships", nullptr, [this, &c](opf::object* figure) {
        if (c.points) {
            EXPECT_TRUE(m.set(figure, drawable_prop::object_points, pointsOf({{5, 6}, {9, 6}, {9, 8}, {5, 8}})));
        }
        if (c.topLeft) {
            EXPECT_TRUE(m.set(figure, drawable_prop::top_left_point, nbx::point_property({40, 70})));
        }
    });
    ASSERT_EQ(shape->textRect().topLeft().toPoint(), c.before);
    opf::object* figure = shape->drawable();
    m.model().begin_transaction("Place");
    ASSERT_TRUE(
        figure->set_property(drawable_prop::object_points, pointsOf({{200, 90}, {260, 90}, {260, 110}, {200, 110}})));
    if (c.topLeft) {
        ASSERT_TRUE(figure->delete_property(drawable_prop::top_left_point));
    }
    m.model().end_transaction();
    EXPECT_EQ(shape->textRect().topLeft().toPoint(), QPoint(200, 90));
    m.model().undo();
    EXPECT_EQ(figure->has_local_property(drawable_prop::object_points), c.points);
    EXPECT_EQ(shape->textRect().topLeft().toPoint(), c.before) << "back where the figure says";
    m.model().redo();
    EXPECT_EQ(shape->textRect().topLeft().toPoint(), QPoint(200, 90));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPlaceRewritten,
                         ::testing::Values(RewriteCase{"TopLeftPointOnly", true, false, QPoint(40, 70)},
                                           RewriteCase{"PointsOnly", false, true, QPoint(5, 6)},
                                           RewriteCase{"TopLeftPointOverPoints", true, true, QPoint(40, 70)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::diagram
