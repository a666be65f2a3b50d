// The hooks of graphics templates: a child template made the default for an
// object type takes it, with its figures, from the template that had it;
// the figures of a template that goes take its own template.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXDrawableDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t default_child_graphics = 527;
constexpr std::uint32_t default_for_object_types = 526;

TEST(GraphicsTemplateHooks, ATemplateMadeDefaultForATypeTakesItWithItsFigures) {
    nbx_test::object_test_model m;
    opf::object* builtin = opf::value_of<opf::object*>(*m.root(), default_child_graphics, nullptr);
    ASSERT_NE(builtin, nullptr);
    ASSERT_TRUE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(builtin, type::index));
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* index = m.create(type::index, table, "I");
    opf::object* figure = m.create(type::child_graphics, m.create(type::table_graphics));
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(figure, builtin));
    ASSERT_TRUE(NBXDrawable::setModelObject(figure, index));
    opf::object* mine = m.create(type::child_graphics_template, nullptr, "Index figures");
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(mine->append_vecprop_element(default_for_object_types, opf::int_property(type::index)));
    m.commit();
    EXPECT_FALSE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(builtin, type::index));
    EXPECT_TRUE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(mine, type::index));
    EXPECT_EQ(figure->inherits_from_at(0), mine);
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST(GraphicsTemplateHooks, TheFiguresOfADeletedTemplateTakeItsTemplate) {
    nbx_test::object_test_model m;
    opf::object* subset = m.create(type::model_subset, nullptr, "S");
    opf::object* diagram = subset->child_at(type::diagram, 0);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* figure = nbx::diagrams::NBXModelView::addObjectDrawable(diagram, table, nullptr);
    ASSERT_NE(figure, nullptr);
    opf::object* theme_template = figure->inherits_from_at(0);
    ASSERT_NE(theme_template, nullptr);
    opf::object* mine = m.create(type::table_graphics_template, nullptr, "Mine");
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(mine, theme_template));
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(figure, mine));
    m.commit();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(mine));
    m.commit();
    EXPECT_EQ(figure->inherits_from_at(0), theme_template);
}

}  // namespace
