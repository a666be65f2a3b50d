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
#include "nbx/domain_values.h"
#include "opf/message.h"
#include "opf/model.h"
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

// Whether the history since `first` holds a change of the property on the object.
bool changedSince(opf::model& model, std::uint32_t first, const opf::object* o, std::uint32_t id) {
    for (std::uint32_t i = first; i < model.history_size(); ++i) {
        const auto* change = dynamic_cast<const opf::property_change_message*>(model.history_message(i));
        if (change != nullptr && change->object() == o && change->property_id() == id) return true;
    }
    return false;
}

// The rows that take a font from elsewhere are told when it changes: the
// notice of the value they now read goes into the history with the change.
// Each case sets the row's option first, then the source, and names the
// row and font property that must be told; a change no row's font reads
// tells nobody.
TEST_F(ColumnRowFonts, TheRowsThatReadAChangedFontAreTold) {
    enum row_of { fk_r, key_r, line_r };
    struct font_case {
        const char* what;
        row_of option_on;
        std::uint32_t option;  // 0: none
        std::int16_t option_value;
        row_of source;
        std::uint32_t id;
        row_of told;
        std::uint32_t told_id;  // 0: no row is told
    };
    const font_case cases[] = {
        {"own FK font", fk_r, 353, 3, fk_r, 354, fk_r, 105},
        {"own FK colour", fk_r, 353, 3, fk_r, 356, fk_r, 107},
        {"parent column's font", fk_r, 353, 1, key_r, 105, fk_r, 105},
        {"relation line's colour", fk_r, 353, 2, line_r, 212, fk_r, 107},
        {"relation line's font", fk_r, 353, 2, line_r, 105, fk_r, 105},
        {"own PK font", key_r, 1095, 1, key_r, 1096, key_r, 105},
        {"own PK strikeout", key_r, 1095, 1, key_r, 1102, key_r, 111},
        {"the FK option itself", fk_r, 0, 0, fk_r, 353, fk_r, 105},
        {"the PK option itself", key_r, 0, 0, key_r, 1095, key_r, 105},
        {"no font: the line's position", fk_r, 353, 2, line_r, 97, fk_r, 0},
    };
    const auto at = [this](row_of r) { return r == fk_r ? fk_row : r == key_r ? key_row : line; };
    for (const font_case& c : cases) {
        if (c.option != 0) {
            ASSERT_TRUE(m.set(at(c.option_on), c.option, opf::short_property(c.option_value))) << c.what;
        }
        m.commit();
        const std::uint32_t first = m.model().history_size();
        opf::object* source = at(c.source);
        if (c.id == 353 || c.id == 1095) {
            ASSERT_TRUE(m.set(source, c.id, opf::short_property(c.id == 353 ? 3 : 1))) << c.what;
        } else if (c.id == 105 || c.id == 354 || c.id == 1096) {
            ASSERT_TRUE(m.set(source, c.id, opf::string_property(std::string("Font of ") + c.what))) << c.what;
        } else if (c.id == 97) {
            ASSERT_TRUE(m.set(source, c.id, nbx::point_property(nbx::OPFPoint{7, 9}))) << c.what;
        } else if (c.id == 1102) {
            ASSERT_TRUE(m.set(source, c.id, opf::bool_property(true))) << c.what;
        } else {
            ASSERT_TRUE(m.set(source, c.id, opf::long_property(0x123456))) << c.what;
        }
        m.commit();
        if (c.told_id != 0) {
            EXPECT_TRUE(changedSince(m.model(), first, at(c.told), c.told_id)) << c.what;
        } else {
            for (std::uint32_t id = 105; id <= 111; ++id)
                EXPECT_FALSE(changedSince(m.model(), first, at(c.told), id)) << c.what << ": " << id;
        }
    }
}

// A row takes its template's values while it is made, before it shows its
// column: it reads its fonts by its template's options once made, and a
// change of its own fonts in the transaction that made it tells it.
TEST_F(ColumnRowFonts, ARowMadeInTheTransactionFollowsItsTemplateAndIsTold) {
    opf::object* row_template = fk_row->inherits_from_at(0);
    ASSERT_NE(row_template, nullptr);
    ASSERT_TRUE(m.set(row_template, 354, opf::string_property("Courier")));
    ASSERT_TRUE(m.set(row_template, 353, opf::short_property(3)));
    m.commit();
    opf::object* other = table("D");
    opf::object* other_link = relation(parent, other);
    ASSERT_NE(other_link, nullptr);
    ASSERT_EQ(childColumns(other_link).size(), 1u);
    ASSERT_TRUE(NBXModelSubset::addObject(subset, other));
    opf::object* new_row = NBXDrawable::findObjectDrawable(diagram, childColumns(other_link)[0]);
    ASSERT_NE(new_row, nullptr);
    EXPECT_EQ(new_row->inherits_from_at(0), row_template);
    EXPECT_EQ(font(new_row), "Courier");
    EXPECT_EQ(font(fk_row), "Courier");
    EXPECT_NE(font(key_row), "Courier") << "a key row is no foreign-key row";

    const std::uint32_t first = m.model().history_size();
    ASSERT_TRUE(m.set(new_row, 354, opf::string_property("Arial")));
    EXPECT_TRUE(changedSince(m.model(), first, new_row, 105));
    EXPECT_FALSE(changedSince(m.model(), first, fk_row, 105));
    EXPECT_EQ(font(new_row), "Arial");
}

}  // namespace
