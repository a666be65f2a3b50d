// The box's own properties as rows of their own (the comment below the
// columns), and rows whose figures are not displayed.

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <string>
#include <vector>

#include "display_tree.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "rows_fixture.h"

namespace {

using qm::diagram::rows::COnDiagramTopLevelProp;
using qm::diagram::rows::RowsArea;
using qm_rows_test::joined;
using qm_rows_test::rows_model;
using Def = nbx::diagrams::NBXDisplayDefinition;

constexpr std::uint32_t comment = 39;
constexpr std::uint32_t schema = 54;

opf::object* topLevelEntry(const rows_model& f, std::uint32_t property_id) {
    std::vector<opf::object*> items;
    Def::displayedItems(Def::figureDisplayedType(f.customerFigure), items);
    for (opf::object* item : items)
        if (Def::isDisplayedProp(item) && Def::displayedPropertyId(item) == property_id) return item;
    return nullptr;
}

TEST(TopLevelRows, TheCommentTakesARowOnlyWhileItHasText) {
    rows_model f(1);
    RowsArea area(f.diagram, f.customerFigure);
    const std::vector<std::string> without = f.shown(area);
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, comment, opf::string_property("Who buys")));
    std::vector<std::string> with = without;
    with.push_back("prop: Who buys");
    EXPECT_EQ(f.shown(area), with) << joined(f.shown(area));

    ASSERT_NE(topLevelEntry(f, comment), nullptr);
    ASSERT_TRUE(nbx::NBXObject::changeProp(topLevelEntry(f, comment), Def::display_label, opf::bool_property(true)));
    EXPECT_EQ(f.shown(area).back(), "prop: " + Def::entryLabel(topLevelEntry(f, comment)) + ": Who buys");

    f.m.model().undo();
    f.m.model().undo();
    EXPECT_EQ(f.shown(area), without);
}

TEST(TopLevelRows, ALongCommentWrapsInsideTheBox) {
    rows_model f(1);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const int width = area.size().width();
    const int oneLine = area.nameRow()->height();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word ";
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, comment, opf::string_property(text)));
    (void)f.shown(area);
    const qm::diagram::rows::COnDiagramObject* row = area.root()->findProperty(comment)->row();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(area.size().width(), width) << "the box keeps the width of its columns";
    EXPECT_GT(row->height(), 2 * oneLine) << "the text wraps onto several lines";
}

TEST(TopLevelRows, AColumnWhoseFigureIsNotDisplayedHasNoRow) {
    rows_model f(1);
    RowsArea area(f.diagram, f.customerFigure);
    const std::vector<std::string> all = f.shown(area);
    opf::object* figure = Def::childDrawable(f.customerFigure, f.column(f.customer, "NAME"));
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(nbx::NBXObject::changeProp(figure, 77, opf::bool_property(true)));
    std::vector<std::string> shown = all;
    shown.pop_back();
    EXPECT_EQ(f.shown(area), shown) << joined(f.shown(area));
    f.m.model().undo();
    EXPECT_EQ(f.shown(area), all);
}

// A new displayed property of the box's entry, last in its order.
opf::object* displayOnBox(const rows_model& f, std::uint32_t property_id) {
    constexpr std::uint32_t displayed_property_id = 1115;
    opf::object* shown =
        opf::framework::instance().create_object(nbx::meta_type::displayed_property, Def::figureDisplayedType(f.customerFigure));
    if (shown == nullptr || !shown->set_property(displayed_property_id, opf::int_property(property_id))) return nullptr;
    return shown;
}

const COnDiagramTopLevelProp* topLevelRow(RowsArea& area, std::uint32_t property_id) {
    const auto* entry = area.root() != nullptr ? area.root()->findProperty(property_id) : nullptr;
    return entry != nullptr ? dynamic_cast<const COnDiagramTopLevelProp*>(entry->row()) : nullptr;
}

// The figure's comment font and colour draw the comment, its property font
// and colour every other top-level property, its label font and colour their
// labels: each set on the figure shows at once, and each run leaves the
// other rows alone.
TEST(TopLevelRows, TheRowsTakeTheFiguresCommentPropertyAndLabelFonts) {
    rows_model f(1);
    opf::object* sales = f.m.create(nbx::meta_type::schema, nullptr, "SALES");
    ASSERT_TRUE(f.m.set(f.customer, schema, opf::reference_property(sales)));
    ASSERT_TRUE(f.m.set(f.customer, comment, opf::string_property("Who buys")));
    ASSERT_NE(displayOnBox(f, schema), nullptr);
    f.m.commit();
    ASSERT_TRUE(nbx::NBXObject::changeProp(topLevelEntry(f, comment), Def::display_label, opf::bool_property(true)));
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    ASSERT_NE(topLevelRow(area, comment), nullptr);
    ASSERT_NE(topLevelRow(area, schema), nullptr);
    const QFont plainComment = topLevelRow(area, comment)->font();
    const QFont plainSchema = topLevelRow(area, schema)->font();

    struct Case {
        const char* what;
        std::uint32_t fontName;  // the first of the run: name, size, colour, weight...
        const char* face;
        std::int32_t colour;     // 0x00BBGGRR
        std::uint32_t changed;   // the row whose value follows; 0: the labels
        std::uint32_t unchanged;
    };
    const Case cases[] = {
        {"comment font", 519, "Courier New", 0x0000FF, comment, schema},
        {"property font", 1133, "Times New Roman", 0x00FF00, schema, comment},
        {"label font", 1140, "DejaVu Serif", 0xFF0000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opf::model& m = f.m.model();
        m.begin_transaction("Fonts");
        ASSERT_TRUE(f.customerFigure->set_property(c.fontName, opf::string_property(c.face)));
        ASSERT_TRUE(f.customerFigure->set_property(c.fontName + 1, opf::int_property(14)));
        ASSERT_TRUE(f.customerFigure->set_property(c.fontName + 2, opf::long_property(c.colour)));
        ASSERT_NE(m.end_transaction(), nullptr);
        (void)f.shown(area);
        const QColor colour(c.colour & 0xFF, (c.colour >> 8) & 0xFF, (c.colour >> 16) & 0xFF);
        if (c.changed != 0) {
            const COnDiagramTopLevelProp* row = topLevelRow(area, c.changed);
            EXPECT_EQ(row->font().family(), c.face);
            EXPECT_EQ(row->textColour(), colour);
            const COnDiagramTopLevelProp* other = topLevelRow(area, c.unchanged);
            EXPECT_EQ(other->font(), c.unchanged == comment ? plainComment : plainSchema) << "the other run's row";
        } else {
            for (std::uint32_t id : {comment, schema}) {
                EXPECT_EQ(topLevelRow(area, id)->labelFont().family(), c.face) << id;
                EXPECT_EQ(topLevelRow(area, id)->labelColour(), colour) << id;
            }
        }
        m.undo();
        (void)f.shown(area);
        EXPECT_EQ(topLevelRow(area, comment)->font(), plainComment) << "undone";
        EXPECT_EQ(topLevelRow(area, schema)->font(), plainSchema) << "undone";
    }
}

// With "Display Table Owner" the name row puts the schema's name before the
// table's, and a rename of the schema shows there at once.
TEST(TopLevelRows, TheNameRowFollowsARenameOfTheOwnerSchema) {
    rows_model f(1);
    opf::object* sales = f.m.create(nbx::meta_type::schema, nullptr, "SALES");
    ASSERT_TRUE(f.m.set(f.customer, schema, opf::reference_property(sales)));
    ASSERT_TRUE(f.m.set(f.diagram, 80, opf::bool_property(true)));
    f.m.commit();
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    ASSERT_NE(area.nameRow(), nullptr);
    const std::string before = area.nameRow()->shownText();
    ASSERT_NE(before.find("SALES"), std::string::npos) << before;
    ASSERT_TRUE(nbx::NBXObject::changeProp(sales, 1, opf::string_property("ORDERS")));
    EXPECT_TRUE(area.layoutInvalid()) << "the box is told";
    (void)f.shown(area);
    const std::string after = area.nameRow()->shownText();
    EXPECT_EQ(after.find("SALES"), std::string::npos) << after;
    EXPECT_NE(after.find("ORDERS"), std::string::npos) << after;
    f.m.model().undo();
    (void)f.shown(area);
    EXPECT_EQ(area.nameRow()->shownText(), before);
}

}  // namespace
