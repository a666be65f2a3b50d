// The fonts of column rows: a foreign-key row in its parent column's font,
// in its relation line's colour or in its own FK font; a primary-key row in
// its own PK font, which wins for a column that is both.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "tests/relations/relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::diagrams::NBXDisplayedTypeOwner;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;

class ColumnRowFonts : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = subset->child_at(type::diagram, 0);
        opf::object* perspective = NBXModelView::currentDisplayOptions(diagram);
        ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(perspective, type::table));
        ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(
            NBXDisplayedTypeOwner::displayedType(perspective, type::table), type::column));
        parent = table("P");
        key = keyColumn(parent, "P1");
        child = table("C");
        link = relation(parent, child);
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(childColumns(link).size(), 1u);
        fk = childColumns(link)[0];
        ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
        ASSERT_TRUE(NBXModelSubset::addObject(subset, child));
        key_row = NBXDrawable::findObjectDrawable(diagram, key);
        fk_row = NBXDrawable::findObjectDrawable(diagram, fk);
        line = NBXDrawable::findObjectDrawable(diagram, link);
        ASSERT_NE(key_row, nullptr);
        ASSERT_NE(fk_row, nullptr);
        ASSERT_NE(line, nullptr);
        m.commit();
    }
    static std::string font(const opf::object* row) { return opf::value_of<std::string>(*row, 105); }
    static opf::long_int colour(const opf::object* o, std::uint32_t id) {
        return opf::value_of<opf::long_int>(*o, id, -1);
    }

    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* parent = nullptr;
    opf::object* key = nullptr;
    opf::object* child = nullptr;
    opf::object* link = nullptr;
    opf::object* fk = nullptr;
    opf::object* key_row = nullptr;
    opf::object* fk_row = nullptr;
    opf::object* line = nullptr;
};

TEST_F(ColumnRowFonts, EachFkOptionTakesItsSourceAndPkWinsForAKeyRow) {
    const std::string ordinary = font(fk_row);
    ASSERT_TRUE(m.set(fk_row, 354, opf::string_property("Courier")));
    EXPECT_EQ(font(fk_row), ordinary) << "no option, no rule";
    ASSERT_TRUE(m.set(fk_row, 353, opf::short_property(3)));
    EXPECT_EQ(font(fk_row), "Courier");

    ASSERT_TRUE(m.set(key_row, 105, opf::string_property("Verdana")));
    ASSERT_TRUE(m.set(fk_row, 353, opf::short_property(1)));
    EXPECT_EQ(font(fk_row), "Verdana") << "the parent column's row decides";

    ASSERT_TRUE(m.set(line, 212, opf::long_property(0x00FF00)));
    ASSERT_TRUE(m.set(fk_row, 353, opf::short_property(2)));
    EXPECT_EQ(colour(fk_row, 107), 0x00FF00) << "the relation line's colour";

    ASSERT_TRUE(m.set(key_row, 1096, opf::string_property("Times")));
    ASSERT_TRUE(m.set(key_row, 1095, opf::short_property(1)));
    EXPECT_EQ(font(key_row), "Times");
    ASSERT_TRUE(key_row->delete_property(1095));
    EXPECT_EQ(font(key_row), "Verdana");
}

}  // namespace
