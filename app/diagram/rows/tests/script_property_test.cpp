// A script-valued displayed property shows its template's output, run in
// the installed (sandboxed) evaluator only when the model changed since the
// last run: never on a repaint, and never writing the model. What it shows
// is SQL, drawn as the SQL editor colours it.

#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdlib>
#include <string>
#include <vector>

#include "displayed_items.h"
#include "on_diagram_rows.h"
#include "display_tree.h"
#include "sql_render.h"

#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "rows_fixture.h"

namespace {

using qm::diagram::rows::CnubixSqlRenderControl;
using qm::diagram::rows::COnDiagramDisplayedSQLStringProperty;
using qm::diagram::rows::RowsArea;
using qm::diagram::rows::SqlToken;
using qm_rows_test::joined;
using qm_rows_test::rows_model;

constexpr std::uint32_t create_script = 242;  // a script-text property of tables

// Answers what a create-script template would: the object's name, two
// statements, over two lines.
class CountingEvaluator final : public nbx::NBXScriptEvaluator {
public:
    bool evaluateStandAloneScript(opf::object* o, std::string_view script, bool, const nbx::NBXScriptRunLimits&,
                                  std::string& result, std::string& error) override {
        ++runs;
        if (script.find("fail") != std::string_view::npos) {
            error = "the template failed";
            return false;
        }
        result = "  CREATE TABLE " + opf::value_of<std::string>(*o, 1) + " (ID INT);\nGRANT ALL ON X";
        return true;
    }
    int runs = 0;
};

struct InstalledEvaluator {
    InstalledEvaluator() { nbx::setScriptEvaluator(&evaluator); }
    ~InstalledEvaluator() { nbx::setScriptEvaluator(nullptr); }
    CountingEvaluator evaluator;
};

struct ScriptRows : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(f.m.set(f.diagram, 1180, opf::reference_property(f.perspectiveNamed("Schema"))));
        f.m.commit();
    }
    void script(const std::string& text) {
        ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, create_script, opf::string_property(text)));
    }
    InstalledEvaluator installed;
    rows_model f{1};
};

TEST_F(ScriptRows, ShowTheFirstStatementOfTheOutputOnItsFirstLine) {
    script("<%= the create script %>");
    RowsArea area(f.diagram, f.customerFigure);
    EXPECT_EQ(f.shown(area), (std::vector<std::string>{"CUSTOMER", "prop: CREATE TABLE CUSTOMER (ID INT)"}))
        << joined(f.shown(area));
}

TEST_F(ScriptRows, RunOncePerChangeOfTheModelAndNeverOnARepaint) {
    script("<%= the create script %>");
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const int first = installed.evaluator.runs;
    ASSERT_GE(first, 1);
    const std::string history = f.m.model().undo_name();
    for (int i = 0; i < 5; ++i) (void)f.paint(area, 1.0, false);
    EXPECT_EQ(installed.evaluator.runs, first) << "a repaint runs nothing";
    EXPECT_EQ(f.m.model().undo_name(), history) << "the rows write nothing into the model";
    EXPECT_FALSE(f.m.model().in_transaction());

    ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, 1, opf::string_property("CLIENT")));
    EXPECT_EQ(installed.evaluator.runs, first) << "the change only flags the rows";
    EXPECT_EQ(f.shown(area), (std::vector<std::string>{"CLIENT", "prop: CREATE TABLE CLIENT (ID INT)"}));
    EXPECT_EQ(installed.evaluator.runs, first + 1) << "once after the change";
    (void)f.paint(area, 1.0, false);
    EXPECT_EQ(installed.evaluator.runs, first + 1);
}

TEST_F(ScriptRows, AFailedRunShowsNoText) {
    script("<%= fail %>");
    RowsArea area(f.diagram, f.customerFigure);
    EXPECT_EQ(f.shown(area), (std::vector<std::string>{"CUSTOMER"})) << joined(f.shown(area));
}

// --- SQL drawn as the SQL editor colours it ----------------------------------------------------

const char* tokenName(SqlToken token) {
    switch (token) {
    case SqlToken::keyword: return "keyword";
    case SqlToken::comment: return "comment";
    case SqlToken::string: return "string";
    case SqlToken::quotedName: return "name";
    case SqlToken::number: return "number";
    case SqlToken::plain: break;
    }
    return "plain";
}

std::string tokensOf(const QString& text) {
    std::string out;
    for (const auto& span : CnubixSqlRenderControl::sqlRenderControl().tokens(text)) {
        if (!out.empty()) out += " | ";
        out += std::string(tokenName(span.token)) + ":" + text.mid(span.start, span.length).toStdString();
    }
    return out;
}

struct TokenCase {
    const char* name;
    const char* text;
    const char* tokens;
};

const TokenCase tokenCases[] = {
    {"KeywordsInAnyCase", "SELECT id from orders Where 1", "keyword:SELECT | keyword:from | keyword:Where | number:1"},
    {"WordsHoldingAKeywordAreNone", "selection order_id x1 fromage", ""},
    {"DoubledQuoteStaysInTheString", "select 'it''s' -- done", "keyword:select | string:'it''s' | comment:-- done"},
    {"LineCommentEndsAtTheLine", "-- one\nSELECT", "comment:-- one | keyword:SELECT"},
    {"BlockCommentOverLines", "/* two\nlines */ WHERE \"Order Id\" = 12.5",
     "comment:/* two\nlines */ | keyword:WHERE | name:\"Order Id\" | number:12.5"},
    {"UnclosedPartsRunToTheEnd", "select 'open /* not a comment", "keyword:select | string:'open /* not a comment"},
    {"UnclosedBlockComment", "/* open select", "comment:/* open select"},
    {"KeywordInsideAQuotedName", "\"select\"", "name:\"select\""},
};

class SqlTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(SqlTokens, AreColouredAsTheSqlEditorColoursThem) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(tokensOf(QString::fromUtf8(c.text)), c.tokens) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, SqlTokens, ::testing::ValuesIn(tokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The SQL cell of the box's top-level create script.
COnDiagramDisplayedSQLStringProperty* sqlCell(RowsArea& area) {
    for (const auto& item : area.root()->children())
        if (auto* prop = dynamic_cast<qm::diagram::rows::COnDiagramTopLevelProp*>(item->row()))
            if (auto* cell = dynamic_cast<COnDiagramDisplayedSQLStringProperty*>(prop->cell())) return cell;
    return nullptr;
}

// Pixels of about the colour: the strokes of its glyphs, not their smoothed edges.
int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor at = image.pixelColor(x, y);
            if (std::abs(at.red() - colour.red()) < 48 && std::abs(at.green() - colour.green()) < 48 &&
                std::abs(at.blue() - colour.blue()) < 48)
                ++count;
        }
    return count;
}

// Without a script engine the stored text shows; the box draws its first
// statement line by line, keywords and comments in the editor's colours,
// and a narrower column cuts the lines instead of wrapping them.
TEST(SqlCell, DrawsTheFirstStatementLineByLineInTheEditorsColours) {
    rows_model f{1};
    ASSERT_TRUE(f.m.set(f.diagram, 1180, opf::reference_property(f.perspectiveNamed("Schema"))));
    f.m.commit();
    ASSERT_TRUE(nbx::NBXObject::changeProp(
        f.customer, create_script,
        opf::string_property("SELECT ID -- the key\r\n  FROM CUSTOMER\r\n WHERE ID > 10;\r\nDROP TABLE X")));
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    COnDiagramDisplayedSQLStringProperty* cell = sqlCell(area);
    ASSERT_NE(cell, nullptr) << "a create script is an SQL cell";
    EXPECT_EQ(cell->shownText(), "SELECT ID -- the key\r\n  FROM CUSTOMER\r\n WHERE ID > 10");
    const QTextDocument* document = cell->document();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->blockCount(), 3) << "one line a line of the statement";
    EXPECT_EQ(document->begin().text(), "SELECT ID -- the key");
    const CnubixSqlRenderControl& control = CnubixSqlRenderControl::sqlRenderControl();
    auto colourAt = [&](int block, int at) {
        const QTextBlock b = document->findBlockByNumber(block);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().position() - b.position() <= at &&
                at < it.fragment().position() - b.position() + it.fragment().length())
                return it.fragment().charFormat().foreground().color();
        return QColor();
    };
    EXPECT_EQ(colourAt(0, 0), control.colourOf(SqlToken::keyword));
    EXPECT_EQ(colourAt(0, 12), control.colourOf(SqlToken::comment));
    EXPECT_EQ(colourAt(1, 2), control.colourOf(SqlToken::keyword));
    EXPECT_EQ(colourAt(2, 13), control.colourOf(SqlToken::number));

    const QFontMetrics fm(f.look.rowFont);
    const int longest = fm.horizontalAdvance(QStringLiteral("SELECT ID -- the key"));
    EXPECT_GE(cell->width(), longest) << "as wide as its longest line and the editor's gap";
    EXPECT_LE(cell->width(), longest + 5 + fm.averageCharWidth() * 4);
    const int height = cell->height();
    EXPECT_GE(height, 3 * fm.height() - 3);
    cell->setWidth(40, fm);
    EXPECT_EQ(cell->height(), height) << "a narrower column cuts the lines; they do not wrap";

    const QImage drawn = f.paint(area, 1.0, false);
    EXPECT_GT(pixelsOf(drawn, control.colourOf(SqlToken::keyword)), 20) << "the keywords drawn in their colour";
    EXPECT_GT(pixelsOf(drawn, control.colourOf(SqlToken::comment)), 10) << "the comment drawn in its colour";
    EXPECT_NE(control.colourOf(SqlToken::keyword), control.colourOf(SqlToken::comment));
}

// A box's evaluated create script (a view's SQL, as its script made it) is
// SQL too: drawn by the render control, its first statement only.
TEST(SqlCell, AnEvaluatedCreateScriptIsAnSqlCell) {
    constexpr std::uint32_t evaluated_create_script = 427;
    constexpr std::uint32_t displayed_property_id = 1115;
    rows_model f{1};
    opf::object* entry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(f.customerFigure);
    ASSERT_NE(entry, nullptr);
    opf::object* shown = opf::framework::instance().create_object(nbx::meta_type::displayed_property, entry);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->set_property(displayed_property_id, opf::int_property(evaluated_create_script)));
    ASSERT_TRUE(f.m.set(f.customer, evaluated_create_script,
                        opf::string_property("SELECT ID\n  FROM CUSTOMER;\nSELECT 2")));
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    COnDiagramDisplayedSQLStringProperty* cell = sqlCell(area);
    ASSERT_NE(cell, nullptr) << joined(f.shown(area));
    EXPECT_EQ(cell->shownText(), "SELECT ID\n  FROM CUSTOMER");
    ASSERT_NE(cell->document(), nullptr);
    EXPECT_EQ(cell->document()->blockCount(), 2);
}

}  // namespace
