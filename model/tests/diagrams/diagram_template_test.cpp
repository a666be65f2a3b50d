// The display settings of diagram templates and diagrams: the property of
// each setting per table kind, the computed defaults, the rules between
// settings and the values of a new model's built-in templates.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/model_view_domain.h"
#include "kind_model.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXModelViewDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t default_diagram_template = 188;
constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

TEST(DiagramTemplateSettings, EachSettingsPropertyPerTableKind) {
    using F = std::uint32_t (*)(std::uint32_t);
    struct row {
        F forward;
        std::uint32_t tables, views, mviews;
    };
    const row rows[] = {
        {&NBXModelViewDomain::categoryDisplayPropFromTableType, 159, 498, 499},
        {&NBXModelViewDomain::columnDatatypeDisplayPropFromTableType, 82, 501, 505},
        {&NBXModelViewDomain::columnDatatypeOrDomainDisplayPropFromTableType, 102, 132, 133},
        {&NBXModelViewDomain::columnDomainDisplayPropFromTableType, 83, 500, 504},
        {&NBXModelViewDomain::columnNullOptionDisplayPropFromTableType, 84, 502, 506},
        {&NBXModelViewDomain::columnKeyDesigDisplayPropFromTableType, 547, 503, 507},
        {&NBXModelViewDomain::columnKeyIconDisplayPropFromTableType, 582, 584, 583},
    };
    for (const row& r : rows) {
        EXPECT_EQ(r.forward(6), r.tables);
        EXPECT_EQ(r.forward(245), r.tables);
        EXPECT_EQ(r.forward(14), r.views);
        EXPECT_EQ(r.forward(246), r.views);
        EXPECT_EQ(r.forward(75), r.mviews);
        EXPECT_EQ(r.forward(7), 0u);
        EXPECT_EQ(NBXModelViewDomain::tableTypeFromDisplayProp(r.tables), 6u);
        EXPECT_EQ(NBXModelViewDomain::tableTypeFromDisplayProp(r.views), 14u);
        EXPECT_EQ(NBXModelViewDomain::tableTypeFromDisplayProp(r.mviews), 75u);
    }
    for (const auto& [property, kind] :
         std::vector<std::pair<std::uint32_t, std::uint32_t>>{{201, 6}, {496, 14}, {497, 75}})
        EXPECT_EQ(NBXModelViewDomain::tableTypeFromDisplayProp(property), kind);
    EXPECT_EQ(NBXModelViewDomain::tableTypeFromDisplayProp(246), 0u) << "a type id is no property id";
}

struct DiagramTemplate : ::testing::Test {
    void SetUp() override {
        builtin = opf::value_of<opf::object*>(*m.root(), default_diagram_template, nullptr);
        ASSERT_NE(builtin, nullptr);
        diagram = m.create(type::diagram, m.create(type::model_subset, nullptr, "S"), "D");
        ASSERT_NE(diagram, nullptr);
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object* builtin = nullptr;
    opf::object* diagram = nullptr;
};

TEST_F(DiagramTemplate, TheBuiltInTemplateHasItsExactSettings) {
    EXPECT_EQ(opf::value_of<std::string>(*builtin, 1), "<default>");
    EXPECT_TRUE(opf::value_of<bool>(*builtin, 471, false));
    EXPECT_TRUE(opf::value_of<bool>(*builtin, 90, false));
    EXPECT_EQ(opf::value_of<nbx::OPFPoint>(*builtin, 156, {}), (nbx::OPFPoint{10000, 10000}));
    struct long_row {
        std::uint32_t id;
        std::int32_t value;
    };
    for (const long_row& r : {long_row{3, 16777215},
                              {483, 13158600},
                              {484, 16777215},
                              {485, 13158600},
                              {488, 0},
                              {509, 13158600},
                              {510, 16777215},
                              {511, 3684408}})
        EXPECT_EQ(opf::value_of<opf::long_int>(*builtin, r.id, -1), r.value) << r.id;
    for (std::uint32_t on : {82u, 84u, 467u, 468u, 162u, 81u, 85u, 207u, 209u, 1159u, 512u, 88u, 86u, 89u, 582u})
        EXPECT_TRUE(opf::value_of<bool>(*builtin, on, false)) << on;
    for (std::uint32_t off : {208u, 482u, 508u}) {
        EXPECT_TRUE(builtin->has_local_property(off)) << off;
        EXPECT_FALSE(opf::value_of<bool>(*builtin, off, true)) << off;
    }
    EXPECT_EQ(opf::value_of<std::string>(*builtin, 486), "Arial");
    EXPECT_EQ(opf::value_of<std::int32_t>(*builtin, 487, 0), 9);
    EXPECT_EQ(opf::value_of<std::int16_t>(*builtin, 201, -1), 0);
    EXPECT_EQ(opf::value_of<std::int16_t>(*builtin, 496, -1), 1);
    EXPECT_EQ(opf::value_of<std::int16_t>(*builtin, 497, -1), 1);
    ASSERT_EQ(diagram->inherits_from_at(0), builtin);
    ASSERT_TRUE(builtin->has_local_property(159));
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(builtin, 6, 7), 0u);
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(diagram, 6, 7), 0u) << "inherited by the diagram";
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(diagram, 14, 63), 0u);
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(diagram, 75, 119), 0u);
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(diagram, 6, 11), none);
    EXPECT_EQ(NBXModelViewDomain::categoryPosition(diagram, 7, 7), none);
}

TEST_F(DiagramTemplate, ThePrinterFriendlyTemplateTurnsTheDecorationsOff) {
    opf::object* printer = opf::child_by_name(m.root(), "Printer Friendly", type::graphics_theme, true);
    ASSERT_NE(printer, nullptr);
    opf::object* friendly = opf::value_of<opf::object*>(*printer, 612, nullptr);
    ASSERT_NE(friendly, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*friendly, 1), "Printer Friendly");
    EXPECT_EQ(opf::value_of<opf::long_int>(*friendly, 483, -1), 16777215);
    EXPECT_EQ(opf::value_of<opf::long_int>(*friendly, 509, -1), 0);
    EXPECT_TRUE(opf::value_of<bool>(*friendly, 482, false));
    EXPECT_TRUE(opf::value_of<bool>(*friendly, 508, false));
    for (std::uint32_t off : {467u, 162u, 81u, 85u, 208u, 207u, 512u, 513u, 582u}) {
        EXPECT_TRUE(friendly->has_local_property(off)) << off;
        EXPECT_FALSE(opf::value_of<bool>(*friendly, off, true)) << off;
    }
    EXPECT_FALSE(friendly->has_local_property(82)) << "everything else it inherits";
}

TEST_F(DiagramTemplate, ComputedDefaultsAndAPrintScaleOfTheTemplate) {
    EXPECT_EQ(opf::value_of<double>(*diagram, 619, 0.0), 1.0);
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 79, -1), 0);
    EXPECT_EQ(opf::value_of<opf::long_int>(*diagram, 1030, 0), 16711680);
    EXPECT_EQ(opf::value_of<opf::long_int>(*diagram, 1031, 0), 16117212);
    EXPECT_TRUE(opf::value_of<bool>(*diagram, 1229, false));
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 1037, 0), 4);
    ASSERT_TRUE(m.set(builtin, 619, opf::double_property(0.5)));
    EXPECT_EQ(opf::value_of<double>(*diagram, 619, 0.0), 0.5);
    EXPECT_EQ(NBXModelViewDomain::theme(diagram), opf::value_of<opf::object*>(*m.root(), 611, nullptr));
    EXPECT_TRUE(NBXModelViewDomain::isModelViewDomain(diagram));
    EXPECT_TRUE(NBXModelViewDomain::isModelViewDomain(builtin));
}

TEST_F(DiagramTemplate, DrawThreeDDecidesWhetherTheWidthMayBeHeld) {
    ASSERT_TRUE(m.set(builtin, 1037, opf::short_property(7)));
    ASSERT_TRUE(m.set(diagram, 1036, opf::bool_property(true)));
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 1037, 0), 7) << "inherits the template's width";
    ASSERT_TRUE(m.set(diagram, 1037, opf::short_property(9)));
    ASSERT_TRUE(m.set(diagram, 1036, opf::bool_property(false)));
    EXPECT_FALSE(diagram->has_local_property(1037));
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 1037, 0), 4) << "no longer inherited: the computed default";
    ASSERT_TRUE(m.set(diagram, 1036, opf::bool_property(true)));
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram, 1037, 0), 7);
}

TEST_F(DiagramTemplate, CategoryHeadersAndSeparatorsExcludeEachOther) {
    ASSERT_TRUE(m.set(builtin, 190, opf::bool_property(true)));
    ASSERT_TRUE(m.set(diagram, 190, opf::bool_property(true)));
    ASSERT_TRUE(m.set(diagram, 162, opf::bool_property(true)));
    EXPECT_FALSE(diagram->has_local_property(190));
    EXPECT_FALSE(opf::value_of<bool>(*diagram, 190, false)) << "no longer inherited either";
    ASSERT_TRUE(m.set(diagram, 162, opf::bool_property(false)));
    EXPECT_TRUE(opf::value_of<bool>(*diagram, 190, false)) << "the template's value comes through again";
}

TEST(DiagramTemplateOwner, DisplayTableOwnerFollowsWhetherTheDatabaseHasSchemas) {
    {
        nbx_test::kind_model logical(type::logical);
        opf::object* t = opf::value_of<opf::object*>(*logical.m.root(), default_diagram_template, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(opf::value_of<bool>(*t, 80, true));
    }
    nbx_test::object_test_model physical;
    opf::object* t = opf::value_of<opf::object*>(*physical.root(), default_diagram_template, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(opf::value_of<bool>(*t, 80, false), nbx::NBXModel::usesObjectType(&physical.model(), type::schema));
}

}  // namespace
