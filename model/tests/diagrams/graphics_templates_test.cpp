// The graphics templates of a new model, those of the "Printer Friendly"
// theme, the ones that come and go with the database, and which template a
// figure takes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/diagram_theme.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::NBXModel;
using nbx::diagrams::NBXDiagramTheme;
using nbx::diagrams::NBXDrawableDomain;
using nbx::diagrams::NBXDrawableDomainReferencer;
namespace type = nbx::meta_type;

std::int32_t colour(const opf::object* o, std::uint32_t id) { return opf::value_of<opf::long_int>(*o, id, -1); }

struct GraphicsTemplates : ::testing::Test {
    void SetUp() override {
        root = m.root();
        theme = opf::value_of<opf::object*>(*root, 611, nullptr);
        printer = opf::child_by_name(root, "Printer Friendly", type::graphics_theme, true);
        ASSERT_NE(theme, nullptr);
        ASSERT_NE(printer, nullptr);
    }
    opf::object* named(std::uint32_t t, const std::string& name) const {
        return opf::child_by_name(root, name, t, true);
    }

    nbx_test::object_test_model m;
    opf::object* root = nullptr;
    opf::object* theme = nullptr;
    opf::object* printer = nullptr;
};

TEST_F(GraphicsTemplates, ANewModelHasTheBuiltInTemplatesOnItsThemeAndRoot) {
    struct row {
        std::uint32_t property;
        std::uint32_t type;
        const char* name;
    };
    const row rows[] = {
        {347, 126, "Default Table Graphics"},
        {349, 145, "Default Relation Graphics"},
        {1230, 304, "Default Inherits Relation Graphics"},
        {351, 128, "Default Column Graphics"},
        {1107, 256, "Default Diagram Note Graphics"},
        {527, 143, "Default Child Graphics"},
        {1161, 267, "Default Object Graphics"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        opf::object* t = opf::value_of<opf::object*>(*theme, r.property, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type(), r.type);
        EXPECT_EQ(opf::value_of<opf::object*>(*root, r.property, nullptr), t);
        EXPECT_EQ(opf::value_of<std::string>(*t, 1), r.name);
        EXPECT_TRUE(opf::value_of<bool>(*t, 471, false));
        EXPECT_EQ(NBXModel::defaultDomain(&m.model(), r.type), t);
    }
    const opf::object* table = opf::value_of<opf::object*>(*theme, 347, nullptr);
    EXPECT_EQ(colour(table, 113), 0xCE632D);
    EXPECT_EQ(colour(table, 216), 0x84EFF4);
    EXPECT_EQ(colour(table, 478), 0xCE632D);
    EXPECT_EQ(opf::value_of<std::int32_t>(*table, 108, 0), 700);
    EXPECT_EQ(opf::value_of<std::int32_t>(*table, 518, 0), 200);
    const opf::object* object_template = opf::value_of<opf::object*>(*theme, 1161, nullptr);
    EXPECT_EQ(colour(object_template, 113), 0x03FA77);
    EXPECT_EQ(colour(object_template, 481), 0x04EFF4);
    const opf::object* note = opf::value_of<opf::object*>(*theme, 1107, nullptr);
    EXPECT_EQ(opf::value_of<std::int32_t>(*note, 215, 0), 1);
    EXPECT_EQ(colour(note, 212), 0);
    const opf::object* child = opf::value_of<opf::object*>(*theme, 527, nullptr);
    EXPECT_TRUE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(child, 11)) << "indexes of tables";
    EXPECT_FALSE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(child, type::column))
        << "columns have their own";
    EXPECT_TRUE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(object_template, type::schema));
    EXPECT_FALSE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(object_template, type::table));
    EXPECT_FALSE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(object_template, type::model_subset));
    EXPECT_EQ(NBXDiagramTheme::diagramTemplate(theme), opf::value_of<opf::object*>(*root, 188, nullptr));
}

TEST_F(GraphicsTemplates, ThePrinterFriendlyThemeNamesItsOwnTemplates) {
    struct row {
        std::uint32_t property;
        const char* name;
    };
    // Those of the kinds that the database lacks go with their default templates.
    for (const row& r : {row{347, "Printer Friendly Table Graphics"},
                         {348, "Printer Friendly View Graphics"},
                         {349, "Printer Friendly Relation Graphics"},
                         {375, "Printer Friendly View Relation Graphics"},
                         {350, "Printer Friendly Select From Graphics"},
                         {351, "Printer Friendly Column Graphics"},
                         {352, "Printer Friendly View Column Graphics"},
                         {527, "Printer Friendly Child Graphics"},
                         {1161, "Printer Friendly Object Graphics"}}) {
        SCOPED_TRACE(r.name);
        const opf::object* t = opf::value_of<opf::object*>(*printer, r.property, nullptr);
        if (opf::value_of<opf::object*>(*root, r.property, nullptr) == nullptr) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(opf::value_of<std::string>(*t, 1), r.name);
        EXPECT_EQ(colour(t, 107), 0);
        EXPECT_FALSE(t->has_local_property(471)) << "not built in";
        EXPECT_NE(opf::value_of<opf::object*>(*root, r.property, nullptr), t) << "only on the printer theme";
    }
    const opf::object* table = opf::value_of<opf::object*>(*printer, 347, nullptr);
    EXPECT_EQ(colour(table, 216), 0xFFFFFF);
    EXPECT_TRUE(opf::value_of<bool>(*table, 479, false));
    EXPECT_EQ(colour(opf::value_of<opf::object*>(*printer, 349, nullptr), 212), 0);
}

TEST(DatabaseGraphicsTemplates, ComeAndGoWithTheDatabase) {
    nbx_test::kind_model oracle(type::oracle_19c);
    nbx_test::object_test_model& m = oracle.m;
    opf::object* root = m.root();
    opf::object* theme = opf::value_of<opf::object*>(*root, 611, nullptr);
    const auto named = [root](std::uint32_t t, const std::string& name) {
        return opf::child_by_name(root, name, t, true);
    };
    opf::object* mview = NBXModel::defaultDomain(&m.model(), type::mview_graphics_template);
    ASSERT_NE(mview, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*mview, 1), "Default MView Graphics");
    EXPECT_EQ(colour(mview, 113), 0xE30A77);
    ASSERT_NE(named(type::mview_graphics_template, "printer friendly mview graphics"), nullptr);
    const opf::object* select_from = NBXModel::defaultDomain(&m.model(), type::select_from_graphics_template);
    ASSERT_NE(select_from, nullptr);
    EXPECT_EQ(colour(select_from, 212), 0x0000FF);

    m.begin();
    NBXDrawableDomain::ensureDatabaseDomains(&m.model(), theme, NBXModel::shouldBeInModelFilter(type::logical).get());
    EXPECT_EQ(NBXModel::defaultDomain(&m.model(), type::mview_graphics_template), nullptr);
    EXPECT_EQ(named(type::mview_graphics_template, "Printer Friendly MView Graphics"), nullptr);

    const opf::meta_filter_ptr physical = NBXModel::shouldBeInModelFilter(type::oracle_19c);
    NBXDrawableDomain::ensureDatabaseDomains(&m.model(), theme, physical.get());
    opf::object* again = NBXModel::defaultDomain(&m.model(), type::mview_graphics_template);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(colour(again, 216), 0x84EFF4);
    EXPECT_EQ(opf::value_of<opf::object*>(*theme, 341, nullptr), again);
    ASSERT_NE(named(type::mview_graphics_template, "Printer Friendly MView Graphics"), nullptr);

    // A second run leaves one of each, and the line colours as the kind wants them.
    opf::object* changed = NBXModel::defaultDomain(&m.model(), type::select_from_graphics_template);
    ASSERT_TRUE(changed->set_property(212, opf::long_property(0x123456)));
    NBXDrawableDomain::ensureDatabaseDomains(&m.model(), theme, physical.get());
    EXPECT_EQ(colour(changed, 212), 0x0000FF);
    EXPECT_EQ(root->num_children_of_type(type::mview_graphics_template), 2u);
}

// A file may name anything as the model's template of a kind, the model root
// included: that object is no template of the kind, so the database step
// neither deletes it nor writes template values onto it, and the kind gets a
// template of its own where the database has the kind.
TEST(DatabaseGraphicsTemplates, AnObjectNamedInPlaceOfTheTemplateIsNoTemplate) {
    for (const bool admitted : {false, true}) {
        SCOPED_TRACE(admitted ? "the database has materialized views" : "the database has none");
        nbx_test::kind_model oracle(type::oracle_19c);
        nbx_test::object_test_model& m = oracle.m;
        opf::object* root = m.root();
        opf::object* theme = opf::value_of<opf::object*>(*root, 611, nullptr);
        opf::object* table = m.create(type::table, nullptr, "T");
        ASSERT_TRUE(m.set(root, 341, opf::reference_property(root)));   // MView graphics
        ASSERT_TRUE(m.set(root, 348, opf::reference_property(table)));  // view graphics
        ASSERT_TRUE(m.set(root, 350, opf::reference_property(theme)));  // select-from graphics
        m.commit();
        const std::int32_t table_colour = colour(table, 216);

        m.begin();
        const opf::meta_filter_ptr filter =
            NBXModel::shouldBeInModelFilter(admitted ? type::oracle_19c : type::logical);
        NBXDrawableDomain::ensureDatabaseDomains(&m.model(), theme, filter.get());
        ASSERT_EQ(root->state(), opf::state_normal);
        ASSERT_EQ(table->state(), opf::state_normal);
        ASSERT_EQ(theme->state(), opf::state_normal);
        EXPECT_EQ(colour(table, 216), table_colour) << "no template values on the table";
        EXPECT_FALSE(root->has_local_property(216));
        EXPECT_FALSE(theme->has_local_property(212));
        for (const std::uint32_t t :
             {type::mview_graphics_template, type::view_graphics_template, type::select_from_graphics_template}) {
            const opf::object* now = NBXModel::defaultDomain(&m.model(), t);
            if (admitted) {
                ASSERT_NE(now, nullptr) << t;
                EXPECT_EQ(now->type(), t);
                EXPECT_EQ(now->owner(), root);
            } else if (now != nullptr) {
                EXPECT_NE(now->type(), t) << "the kind's own template went with the database";
            }
        }
        m.commit();
    }
}

TEST_F(GraphicsTemplates, AChildFigureTakesTheTemplateListingItsObjectsType) {
    opf::object* theirs = m.create(type::child_graphics_template, nullptr, "Mine");
    opf::object* other = m.create(type::child_graphics_template, nullptr, "Other");
    const opf::object* builtin = opf::value_of<opf::object*>(*theme, 527, nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* index = m.create(11, table, "IX");
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomain(theme, type::child_graphics, 11, index), builtin)
        << "the built-in template lists indexes";
    ASSERT_TRUE(theirs->append_vecprop_element(526, opf::int_property(11)));
    EXPECT_FALSE(NBXDrawableDomain::childDrawableDomainIsDefaultForType(builtin, 11)) << "one default per type";
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomain(theme, type::child_graphics, 11, index), theirs);
    ASSERT_TRUE(m.set(theme, 527, opf::reference_property(other)));
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomain(theme, type::child_graphics, 11, index), theirs)
        << "a template listing the type wins over the theme's";
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomain(theme, type::child_graphics, 0, index), other);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomain(theme, type::table_graphics, 0, nullptr),
              opf::value_of<opf::object*>(*theme, 347, nullptr));
}

TEST_F(GraphicsTemplates, RenamingAfterADatabaseChangeTouchesOnlyTheDefaultTableAndColumnTemplates) {
    opf::object* table = opf::value_of<opf::object*>(*root, 347, nullptr);
    m.begin();
    ASSERT_TRUE(table->set_property(1, opf::string_property("X")));
    EXPECT_TRUE(NBXDrawableDomain::updateDefaultDomainName(table));
    EXPECT_EQ(opf::value_of<std::string>(*table, 1), "Default Table Graphics");
    opf::object* relation = opf::value_of<opf::object*>(*root, 349, nullptr);
    ASSERT_TRUE(relation->set_property(1, opf::string_property("X")));
    EXPECT_TRUE(NBXDrawableDomain::updateDefaultDomainName(relation));
    EXPECT_EQ(opf::value_of<std::string>(*relation, 1), "X");
    EXPECT_TRUE(NBXDiagramTheme::userCanDeleteProperty(theme, 2));
    EXPECT_FALSE(NBXDiagramTheme::userCanDeleteProperty(theme, 612));
    EXPECT_TRUE(NBXDiagramTheme::userCanDeleteProperty(printer, 612));
}

}  // namespace
