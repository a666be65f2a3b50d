// What a property page reads to offer the display settings of its objects:
// the template kind that draws an object and the template of a theme that
// draws a type, falling back to the theme's child graphics template.

#include <gtest/gtest.h>

#include <cstdint>

#include "nbx/display_settings.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDisplaySettings;
namespace type = nbx::meta_type;

constexpr std::uint32_t display_default_graphics_theme = 611;
constexpr std::uint32_t display_default_table_graphics = 347;
constexpr std::uint32_t display_default_relation_graphics = 349;

struct DisplaySettings : ::testing::Test {
    void SetUp() override {
        theme = opf::value_of<opf::object*>(*m.root(), display_default_graphics_theme, nullptr);
        ASSERT_NE(theme, nullptr);
        parent = m.create(type::table, nullptr, "P");
        child = m.create(type::table, nullptr, "C");
        ASSERT_NE(child, nullptr);
    }
    opf::object* named(std::uint32_t property) const { return opf::value_of<opf::object*>(*theme, property, nullptr); }

    nbx_test::object_test_model m;
    opf::object* theme = nullptr;
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
};

TEST_F(DisplaySettings, EachObjectIsDrawnByItsKindOfTemplate) {
    opf::object* relation = m.create(type::relation, child, "R");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* check = m.create(type::table_check_constraint, child, "K");
    opf::object* sequence = m.create(type::sequence, nullptr, "S");
    struct Case {
        const char* what;
        const opf::object* object;
        std::uint32_t templateType;
    };
    const Case cases[] = {
        {"table", child, type::table_graphics_template},
        {"column", m.create(type::column, child, "A"), type::column_graphics_template},
        {"view", view, type::view_graphics_template},
        {"relation", relation, type::relation_graphics_template},
        {"an object inside a table", check, type::child_graphics_template},
        {"an object of the model", sequence, type::object_graphics_template},
        {"no object", nullptr, 0},
    };
    for (const Case& c : cases) {
        if (c.object == nullptr && c.templateType != 0) {
            ADD_FAILURE() << c.what << " was not made";
        }
        EXPECT_EQ(NBXDisplaySettings::graphicsTemplateType(c.object), c.templateType) << c.what;
    }
}

TEST_F(DisplaySettings, TheThemeNamesTheTemplateOfATypesFigureKind) {
    ASSERT_NE(named(display_default_table_graphics), nullptr);
    ASSERT_NE(named(display_default_relation_graphics), nullptr);
    EXPECT_EQ(NBXDisplaySettings::themeTemplateForType(theme, type::table), named(display_default_table_graphics));
    EXPECT_EQ(NBXDisplaySettings::themeTemplateForType(theme, type::relation), named(display_default_relation_graphics));
    opf::object* forChecks = NBXDisplaySettings::themeTemplateForType(theme, type::table_check_constraint);
    ASSERT_NE(forChecks, nullptr) << "a type without a figure kind of its own takes a child graphics template";
    EXPECT_EQ(forChecks->type(), type::child_graphics_template);
    EXPECT_EQ(NBXDisplaySettings::themeTemplateForType(nullptr, type::table), nullptr);
    EXPECT_EQ(NBXDisplaySettings::themeTemplateForType(theme, 0), nullptr);
}

TEST_F(DisplaySettings, AThemeWithoutTheKindsTemplateFallsBackToItsChildGraphics) {
    ASSERT_TRUE(theme->delete_property(display_default_table_graphics));
    ASSERT_EQ(named(display_default_table_graphics), nullptr);
    opf::object* fallback = NBXDisplaySettings::themeTemplateForType(theme, type::table);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->type(), type::child_graphics_template);
}

TEST_F(DisplaySettings, RelationKindsAreToldApart) {
    struct Case {
        std::uint32_t type;
        bool relation;
        bool tableOrViewRelation;
    };
    const Case cases[] = {
        {type::relation, true, true},
        {type::view_relation, true, true},
        {type::ref_relation, true, false},
        {type::relation_template, false, true},
        {type::view_relation_template, false, true},
        {type::table, false, false},
        {type::column, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NBXDisplaySettings::isRelationType(c.type), c.relation) << c.type;
        EXPECT_EQ(NBXDisplaySettings::isTableOrViewRelationType(c.type), c.tableOrViewRelation) << c.type;
    }
}

}  // namespace
