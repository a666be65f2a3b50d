// Template inheritance: setting a template, its cycle refusal, cutting a
// template off while keeping its values, and who may inherit from what.

#include <gtest/gtest.h>

#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t templates_test_template_ref = 671;
constexpr std::uint32_t templates_test_comment = 39;

std::vector<opf::object*> entries(const opf::object* o) {
    std::vector<opf::object*> list;
    o->inherits_from_list(list);
    return list;
}

class Templates : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* a = m.create(type::column_template, nullptr, "A");
    opf::object* b = m.create(type::column_template, nullptr, "B");
    opf::object* g = m.create(type::column_template, nullptr, "G");
    opf::object* o = m.create(type::column_template, nullptr, "O");
};

TEST_F(Templates, SetInheritsFromCases) {
    // A new template starts from the model's default template.
    const std::vector<opf::object*> at_start = entries(o);
    EXPECT_TRUE(NBXObject::setInheritsFrom(o, o));
    EXPECT_EQ(entries(o), at_start);

    ASSERT_TRUE(NBXObject::setInheritsFrom(o, g));
    EXPECT_EQ(entries(o), std::vector<opf::object*>{g});
    EXPECT_EQ(NBXObject::referenceProp(o, templates_test_template_ref), g);
    EXPECT_TRUE(NBXObject::setInheritsFrom(o, g)) << "the current template";

    // A cycle is refused before anything changes.
    EXPECT_FALSE(NBXObject::setInheritsFrom(g, o));
    EXPECT_EQ(entries(g), at_start);
    ASSERT_TRUE(NBXObject::setInheritsFrom(a, o));
    EXPECT_FALSE(NBXObject::setInheritsFrom(g, a)) << "through a template of a template";
}

TEST_F(Templates, SeveralEntriesGiveWayToTheOneTemplate) {
    ASSERT_TRUE(o->add_inherits_from(a));
    ASSERT_TRUE(o->add_inherits_from(b));
    EXPECT_EQ(NBXObject::referenceProp(o, templates_test_template_ref), a) << "the template reads as the first entry";
    ASSERT_TRUE(NBXObject::setInheritsFrom(o, g));
    EXPECT_EQ(entries(o), std::vector<opf::object*>{g});
}

TEST_F(Templates, ALocalTemplateValueWinsOverTheFirstEntry) {
    ASSERT_TRUE(o->add_inherits_from(a));
    ASSERT_TRUE(m.set(o, templates_test_template_ref, opf::reference_property(b)));
    EXPECT_EQ(NBXObject::referenceProp(o, templates_test_template_ref), b);
}

TEST_F(Templates, CopyMissingLocalPropertiesNeverOverwrites) {
    ASSERT_TRUE(m.set(g, templates_test_comment, opf::string_property("from G")));
    ASSERT_TRUE(m.set(g, 2, opf::string_property("G's definition")));
    ASSERT_TRUE(m.set(o, templates_test_comment, opf::string_property("mine")));
    ASSERT_TRUE(NBXObject::copyMissingLocalProperties(o, g));
    EXPECT_EQ(NBXObject::stringProp(o, templates_test_comment), "mine");
    EXPECT_EQ(NBXObject::definition(o), "G's definition");
}

TEST_F(Templates, LocalizeKeepsEveryValueAndTakesTheTemplatesTemplates) {
    ASSERT_TRUE(NBXObject::setInheritsFrom(g, a));
    ASSERT_TRUE(m.set(a, templates_test_comment, opf::string_property("from A")));
    ASSERT_TRUE(m.set(g, 2, opf::string_property("from G")));
    ASSERT_TRUE(NBXObject::setInheritsFrom(o, g));
    ASSERT_EQ(NBXObject::definition(o), "from G");

    ASSERT_TRUE(NBXObject::localizeInheritedProperties(o, g));
    EXPECT_EQ(NBXObject::definition(o), "from G");
    EXPECT_EQ(NBXObject::stringProp(o, templates_test_comment), "from A");
    EXPECT_EQ(entries(o), std::vector<opf::object*>{a});
    EXPECT_FALSE(o->has_local_property(1268));
}

TEST(TemplateCandidates, AnIndexOfAnotherTableOnlyWithTableInheritance) {
    const struct {
        std::uint32_t kind;
        bool allowed;
    } cases[] = {{type::generic_database, false}, {62, false}, {352, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        nbx_test::object_test_model m;
        if (c.kind != type::generic_database) {
            ASSERT_NE(m.useDatabase(c.kind), nullptr);
        }
        opf::object* table = m.create(type::table, nullptr, "T");
        opf::object* other = m.create(type::table, nullptr, "U");
        opf::object* index = m.create(type::index, other, "I");
        opf::object* table_template = m.create(type::table_template, nullptr, "TT");
        opf::object* template_index = m.create(type::index, table_template, "TI");
        ASSERT_NE(template_index, nullptr);
        EXPECT_EQ(NBXObject::canInheritFrom(table, index), c.allowed);
        EXPECT_TRUE(NBXObject::canInheritFrom(table, template_index));
        EXPECT_TRUE(NBXObject::canInheritFrom(table, nullptr));
    }
}

}  // namespace
