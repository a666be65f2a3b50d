// How figures follow the model: their derived names, the template their
// object names, the children their entry describes, "Not Displayed", their
// going with their object, notes below a figure in the paint order, and
// undo of all of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDisplayedTypeOwner;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, 1); }

struct DrawableChanges : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = subset->child_at(type::diagram, 0);
        table = m.create(type::table, nullptr, "A");
        ASSERT_TRUE(NBXModelSubset::addObject(subset, table));
        figure = NBXDrawable::findObjectDrawable(diagram, table);
        ASSERT_NE(figure, nullptr);
        m.commit();
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* table = nullptr;
    opf::object* figure = nullptr;
};

TEST_F(DrawableChanges, DerivedNamesFollowTheObjectAndOwnNamesStand) {
    EXPECT_EQ(nameOf(figure), "A");
    ASSERT_TRUE(m.set(table, 1, opf::string_property("B")));
    EXPECT_EQ(nameOf(figure), "B");
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* relation = m.create(type::relation, table, "FK_X");
    ASSERT_TRUE(m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
    const opf::object* line = NBXDrawable::findObjectDrawable(diagram, relation);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(nameOf(line), "B.FK_X") << "a line reads its relation's owner and name";
    opf::object* box = m.create(type::rectangle, diagram);
    ASSERT_TRUE(box->delete_property(1));
    EXPECT_EQ(nameOf(box), nbx::NBXObject::metaName(box)) << "a shape reads its type's name";
    ASSERT_TRUE(m.set(figure, 1, opf::string_property("Mine")));
    ASSERT_TRUE(m.set(table, 1, opf::string_property("C")));
    EXPECT_EQ(nameOf(figure), "Mine");
}

TEST_F(DrawableChanges, AFigureCopiesNotDisplayedAndGoesWithItsObject) {
    ASSERT_TRUE(m.set(table, 77, opf::bool_property(true)));
    EXPECT_TRUE(opf::value_of<bool>(*figure, 77, false));
    ASSERT_TRUE(m.set(table, 77, opf::bool_property(false)));
    EXPECT_FALSE(opf::value_of<bool>(*figure, 77, true));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table));
    m.commit();
    std::vector<opf::object*> figures;
    NBXModelView::modelObjectDrawables(diagram, figures);
    EXPECT_TRUE(figures.empty());
    EXPECT_FALSE(diagram->has_property(NBXModelView::z_order));
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before) << "undo brings the figure back, and it stays";
    m.model().redo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(DrawableChanges, AnEntryThatShowsColumnsGivesTheFigureItsRowsAndNewColumnsTheirs) {
    opf::object* first = m.create(type::column, table, "C1");
    opf::object* tables = NBXDrawable::displayedType(figure);
    ASSERT_NE(tables, nullptr);
    // The entry the default perspective gives tables shows their columns: taken away first.
    if (opf::object* shown_columns = NBXDisplayedTypeOwner::displayedType(tables, type::column)) {
        ASSERT_TRUE(opf::framework::instance().delete_object(shown_columns));
    }
    EXPECT_EQ(NBXDrawable::findObjectDrawable(figure, first, false), nullptr) << "the entry shows no columns yet";
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(tables, type::column));
    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(nullptr)));
    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(tables)));
    EXPECT_NE(NBXDrawable::findObjectDrawable(figure, first, false), nullptr) << "the entry is applied";
    opf::object* second = m.create(type::column, table, "C2");
    const opf::object* row = NBXDrawable::findObjectDrawable(figure, second, false);
    ASSERT_NE(row, nullptr) << "a new column gets its row";
    EXPECT_EQ(nameOf(row), "C2");
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(DrawableChanges, ANoteBelowAFigureJoinsThePaintOrder) {
    opf::object* note = m.create(type::diagram_note, figure);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(NBXModelView::drawablePosition(diagram, note), static_cast<std::uint32_t>(-1));
    EXPECT_LT(NBXModelView::drawablePosition(diagram, note), NBXModelView::drawablePosition(diagram, figure))
        << "notes stand behind the tables";
}

TEST_F(DrawableChanges, AnObjectsOwnTemplateIsTheFiguresTemplate) {
    opf::object* chosen = m.create(type::table_graphics_template, nullptr, "Chosen");
    opf::object* other = m.create(type::table, nullptr, "T2");
    ASSERT_TRUE(m.set(other, 1347, opf::reference_property(chosen)));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, other));
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, other)->inherits_from_at(0), chosen);
}

}  // namespace
