// Finding the figure of a model object in a diagram, creating figures, the
// place of a category's symbol, and the notes of a diagram.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_note.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::OPFPoint;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

constexpr std::uint32_t top_left = 97;

struct DrawableLookup : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "Sub");
        diagram = m.create(type::diagram, subset, "D");
        table = m.create(type::table, nullptr, "T");
        column = m.create(type::column, table, "C");
        ASSERT_NE(diagram, nullptr);
        ASSERT_NE(column, nullptr);
        table_figure = NBXDrawable::createObjectDrawable(diagram, table, nullptr);
        ASSERT_NE(table_figure, nullptr);
    }
    void TearDown() override { NBXDrawable::setDrawableInfoHandler(nullptr); }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* table = nullptr;
    opf::object* column = nullptr;
    opf::object* table_figure = nullptr;
};

TEST_F(DrawableLookup, AColumnIsFoundInsideItsTablesFigure) {
    EXPECT_EQ(table_figure->type(), type::table_graphics);
    EXPECT_EQ(NBXDrawable::modelObject(table_figure), table);
    EXPECT_EQ(table_figure->owner(), diagram);
    opf::object* row = NBXDrawable::createObjectDrawable(table_figure, column, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), type::column_graphics);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, table), table_figure);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, column), row);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, row), nullptr) << "a row is no child of the diagram";
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, column, false), nullptr);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, column, true), row);
    EXPECT_EQ(NBXModelView::findObjectDrawable(diagram, column, true), row);
    EXPECT_EQ(NBXModelView::findObjectDrawable(diagram, column, false), nullptr);
    EXPECT_TRUE(NBXDrawable::isModelViewDrawable(row));
    EXPECT_TRUE(NBXDrawable::isTableDrawable(table_figure));
    EXPECT_FALSE(NBXDrawable::isTableDrawable(row)) << "it shows a column";
    EXPECT_EQ(NBXDrawable::tableDrawable(row), table_figure);
    EXPECT_EQ(NBXDrawable::tableDrawableOwner(row), table_figure);
    EXPECT_TRUE(NBXDrawable::isTopLevelDrawable(table_figure));
    EXPECT_FALSE(NBXDrawable::isTopLevelDrawable(row));
}

TEST_F(DrawableLookup, AColumnWhoseTableHasNoFigureIsNotFoundEvenWhenShownElsewhere) {
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* stray = m.create(type::column, other, "D");
    ASSERT_NE(NBXDrawable::addTableChildDrawable(table_figure, stray), nullptr);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, stray), nullptr);
    EXPECT_NE(NBXDrawable::findObjectDrawable(diagram, stray, true), nullptr);
}

TEST_F(DrawableLookup, FiguresInNestedGroupsAreFoundFromTheDiagram) {
    opf::object* outer = m.create(type::group, diagram);
    opf::object* inner = m.create(type::group, outer);
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* grouped = NBXDrawable::createObjectDrawable(inner, other, nullptr);
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, other), grouped);
    EXPECT_EQ(NBXModelView::findObjectDrawable(diagram, other, false), grouped);
    EXPECT_FALSE(NBXDrawable::isTopLevelDrawable(grouped));
}

TEST_F(DrawableLookup, ACategorysSymbolGoesBelowItsSupertype) {
    ASSERT_TRUE(m.set(table_figure, top_left, nbx::point_property(OPFPoint{40, 60})));
    opf::object* category = m.create(type::category, table, "K");
    ASSERT_NE(category, nullptr);
    struct case_row {
        NBXDrawable::DrawableInfoHandler handler;
        OPFPoint expected;
    };
    const case_row rows[] = {
        {[](opf::object*) {
             return OPFPoint{200, 80};
         },
         {140, 240}},
        {[](opf::object*) {
             return OPFPoint{0, 0};
         },
         {40, 160}},
        {nullptr, {40, 60}},
    };
    for (const case_row& row : rows) {
        NBXDrawable::setDrawableInfoHandler(row.handler);
        opf::object* symbol = NBXDrawable::createObjectDrawable(diagram, category, nullptr);
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->type(), 325u);
        EXPECT_EQ(opf::value_of<OPFPoint>(*symbol, top_left, OPFPoint{-1, -1}), row.expected);
        EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, category), symbol) << "a category is looked up directly";
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(symbol));
    }
}

TEST_F(DrawableLookup, AFigureCreatedForAnObjectTakesTheDisplayedTypeEntry) {
    opf::object* entry = m.create(type::displayed_child_type, NBXModelView::currentDisplayOptions(diagram));
    ASSERT_NE(entry, nullptr);
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* figure = NBXDrawable::createObjectDrawable(diagram, other, entry);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(NBXDrawable::displayedType(figure), entry);
    EXPECT_FALSE(figure->has_local_property(opf::property_id::name)) << "a figure's name is derived";
}

TEST_F(DrawableLookup, ANoteOnAFigureDrawsALineToItAndShowsTheObjectsNote) {
    opf::object* attached = m.create(type::diagram_note, table_figure);
    ASSERT_NE(attached, nullptr);
    std::vector<opf::object*> lines;
    opf::children_by_type(attached, lines, type::diagram_note_relation);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(opf::value_of<OPFPoint>(*lines[0], 553, OPFPoint{}), (OPFPoint{1, 100}));
    EXPECT_EQ(opf::value_of<opf::object*>(*lines[0], 57, nullptr), table);
    EXPECT_EQ(nbx::diagrams::NBXDrawableNote::modelObject(attached), table);
    EXPECT_FALSE(nbx::diagrams::NBXDrawableNote::isTopLevel(attached));
    EXPECT_EQ(opf::value_of<std::int32_t>(*attached, 1103, 0), 651) << "the annotated object's note";
    EXPECT_EQ(opf::value_of<std::int32_t>(*attached, 98, 0), 200);
    std::vector<opf::object*> notes;
    NBXDrawable::notes(table_figure, notes);
    EXPECT_EQ(notes, std::vector<opf::object*>{attached});

    opf::object* loose = m.create(type::diagram_note, diagram);
    EXPECT_EQ(loose->num_children_of_type(type::diagram_note_relation), 0u);
    EXPECT_TRUE(nbx::diagrams::NBXDrawableNote::isTopLevel(loose));
    EXPECT_EQ(opf::value_of<std::int32_t>(*loose, 1103, 0), 1109) << "its own text";
    ASSERT_TRUE(m.set(loose, 1103, opf::int_property(39)));
    EXPECT_EQ(opf::value_of<std::int32_t>(*loose, 1103, 0), 39) << "a value of its own wins";
}

TEST_F(DrawableLookup, FiltersKeepTheirKindsOfDrawables) {
    opf::object* other = m.create(type::table, nullptr, "U");
    ASSERT_NE(NBXDrawable::createObjectDrawable(diagram, other, nullptr), nullptr);
    opf::object* shape = m.create(type::rectangle, diagram);
    ASSERT_NE(shape, nullptr);
    std::vector<opf::object*> found;
    diagram->children(found, NBXDrawable::drawables_filter());
    EXPECT_EQ(found.size(), 3u);
    found.clear();
    diagram->children(found, NBXDrawable::table_drawables_filter());
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    diagram->children(found, NBXDrawable::drawable_filter_by_model_object_type(type::table));
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    diagram->children(found, NBXDrawable::relation_drawables_filter());
    EXPECT_TRUE(found.empty());
}

}  // namespace
