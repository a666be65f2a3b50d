// "Default Graphics Template" of every object: it reads as the model's
// default template for the object's drawable type, and setting it moves the
// object's drawables that followed the old template, all or none.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t default_graphics_template = 1347;
constexpr std::uint32_t model_object = 36;
constexpr std::uint32_t default_table_graphics = 347;
constexpr std::uint32_t default_column_graphics = 351;

opf::object* readTemplate(const opf::object* o) {
    return opf::value_of<opf::object*>(*o, default_graphics_template, nullptr);
}

TEST(DefaultGraphicsTemplate, ReadsAsTheModelsDefaultForTheObjectsDrawableType) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    opf::object* schema = m.create(type::schema, nullptr, "S");
    opf::object* tableTemplate = m.create(type::table_graphics_template, nullptr, "Tables");
    opf::object* columnTemplate = m.create(type::column_graphics_template, nullptr, "Columns");
    opf::object* own = m.create(type::table_graphics_template, nullptr, "Own");
    m.commit();
    EXPECT_EQ(readTemplate(table), opf::value_of<opf::object*>(*m.root(), default_table_graphics, nullptr))
        << "the model's built-in default table graphics";

    ASSERT_TRUE(m.set(m.root(), default_table_graphics, opf::reference_property(tableTemplate)));
    ASSERT_TRUE(m.set(m.root(), default_column_graphics, opf::reference_property(columnTemplate)));
    m.commit();
    struct read_case {
        const char* what;
        const opf::object* o;
        const opf::object* expected;
    };
    const read_case cases[] = {
        {"a table", table, tableTemplate},
        {"a column", column, columnTemplate},
        {"a schema, which has no drawable type", schema, nullptr},
    };
    for (const read_case& c : cases) EXPECT_EQ(readTemplate(c.o), c.expected) << c.what;

    ASSERT_TRUE(m.set(table, default_graphics_template, opf::reference_property(own)));
    m.commit();
    EXPECT_EQ(readTemplate(table), own) << "a value of its own wins";
}

// A model subset holding the tables, with two diagrams that show the table.
class TableOnTwoDiagrams : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* followed = m.create(type::table_graphics_template, nullptr, "Followed");
    opf::object* other = m.create(type::table_graphics_template, nullptr, "Other");
    opf::object* chosen = m.create(type::table_graphics_template, nullptr, "Chosen");
    opf::object* subset = m.create(type::model_subset);
    opf::object* first = showOn(m.create(type::diagram, subset));
    opf::object* second = showOn(m.create(type::diagram, subset));

    void SetUp() override {
        m.begin();
        ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(subset, table));
        ASSERT_TRUE(m.set(m.root(), default_table_graphics, opf::reference_property(followed)));
        ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(first, followed));
        m.commit();
    }

    opf::object* showOn(opf::object* diagram) {
        opf::object* drawable = m.create(type::table_graphics, diagram);
        EXPECT_TRUE(m.set(drawable, model_object, opf::reference_property(table)));
        return drawable;
    }
};

TEST_F(TableOnTwoDiagrams, OnlyTheDrawablesThatFollowedTheOldTemplateFollowTheNewOne) {
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(second, other));
    m.commit();
    ASSERT_TRUE(m.set(table, default_graphics_template, opf::reference_property(chosen)));
    m.commit();
    EXPECT_EQ(first->inherits_from_at(0), chosen);
    EXPECT_EQ(second->inherits_from_at(0), other);

    // From a template of its own to the next one.
    ASSERT_TRUE(m.set(table, default_graphics_template, opf::reference_property(other)));
    m.commit();
    EXPECT_EQ(first->inherits_from_at(0), other);
}

// The second drawable cannot take the new template (the template takes its
// values from that drawable): the whole set rolls back, the first drawable's
// move included.
TEST_F(TableOnTwoDiagrams, ARefusedMoveRollsTheWholeSetBack) {
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(second, followed));
    ASSERT_TRUE(chosen->add_inherits_from(second));
    m.commit();
    const std::string before = m.bytes();

    {
        opf::transaction_object t(&m.model(), "Change Default Graphics Template");
        EXPECT_FALSE(table->set_property(default_graphics_template, opf::reference_property(chosen)));
    }
    EXPECT_EQ(first->inherits_from_at(0), followed);
    EXPECT_EQ(second->inherits_from_at(0), followed);
    EXPECT_FALSE(table->has_local_property(default_graphics_template));
    EXPECT_TRUE(m.bytes() == before) << "the model is byte-identical to before the set";
}

}  // namespace
