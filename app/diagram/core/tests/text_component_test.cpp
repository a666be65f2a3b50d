// The free text shape: its display script runs in the installed evaluator
// once per change of the model, not on every repaint; an empty output keeps
// the text shown before; without a script, or on another figure type,
// nothing runs.

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <string>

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

    CnubixComponentText* textShape(std::uint32_t figureType, const char* text, const char* script) {
        opf::object* figure = m.create(figureType, diagram);
        EXPECT_NE(figure, nullptr);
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

}  // namespace
}  // namespace qm::diagram
