// Which types are drawables and templates, which object type each shows,
// which drawable type shows each object type, and the font families and
// type groups of the graphics templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hooks/columns/domain.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/diagrams/drawable_note_domain.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace {

using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXDrawableDomain;
using nbx::diagrams::NBXDrawableDomainReferencer;
namespace type = nbx::meta_type;

// Drawable type, its template type, the object type both answer (0: the
// template shows none), whether it shows a model object.
struct drawable_row {
    std::uint32_t drawable;
    std::uint32_t template_type;
    std::uint32_t drawable_shows;
    std::uint32_t template_shows;
    bool model_object_drawable;
};

constexpr drawable_row drawable_rows[] = {
    {127, 126, 6, 6, true},  {129, 128, 7, 7, true},   {131, 130, 14, 14, true}, {133, 132, 63, 63, true},
    {135, 134, 75, 0, true}, {137, 136, 119, 0, true}, {142, 143, 0, 0, true},   {266, 267, 0, 0, true},
    {144, 145, 12, 0, true}, {146, 147, 76, 0, true},  {148, 149, 77, 0, true},  {150, 151, 43, 0, true},
    {255, 256, 0, 0, false}, {303, 304, 0, 0, false},
};

TEST(DrawableTypes, EachDrawableTypeItsTemplateAndTheObjectTypeTheyShow) {
    for (const drawable_row& row : drawable_rows) {
        SCOPED_TRACE(row.drawable);
        EXPECT_TRUE(NBXDrawable::isDrawable(row.drawable));
        EXPECT_FALSE(NBXDrawable::isDrawable(row.template_type));
        EXPECT_EQ(NBXDrawable::isModelObjectDrawable(row.drawable), row.model_object_drawable);
        EXPECT_EQ(NBXDrawable::modelObjectType(row.drawable), row.drawable_shows);
        EXPECT_EQ(NBXDrawable::modelObjectType(row.template_type), row.template_shows);
        EXPECT_EQ(NBXDrawableDomain::domainType(row.drawable), row.template_type);
        EXPECT_EQ(NBXDrawableDomain::domainType(row.template_type), row.template_type);
        EXPECT_TRUE(NBXDrawableDomain::isDrawableDomain(row.template_type, true));
        EXPECT_FALSE(NBXDrawableDomain::isDrawableDomain(row.drawable, true));
        EXPECT_TRUE(NBXDrawableDomain::isDrawableDomain(row.drawable, false));
    }
    // The category figures, the shapes and the abstract base.
    EXPECT_EQ(NBXDrawable::modelObjectType(325), 326u);
    EXPECT_EQ(NBXDrawable::modelObjectType(323), 327u);
    for (std::uint32_t shape = 152; shape <= 162; ++shape) {
        EXPECT_TRUE(NBXDrawable::isDrawable(shape));
        EXPECT_FALSE(NBXDrawable::isModelObjectDrawable(shape));
    }
    EXPECT_TRUE(NBXDrawable::isDrawable(23));
    EXPECT_TRUE(NBXDrawable::isDrawable(257));
    EXPECT_TRUE(NBXDrawable::isNoteRelationDrawable(257));
    EXPECT_FALSE(NBXDrawable::isDrawable(6));
    EXPECT_FALSE(NBXDrawable::isDrawable(5));
}

// A new object of a type the drawables know is taken for a figure, and the
// box a row lies in for no diagram, by the type alone, before the template
// types and the meta kinds are asked: every such type is a kind of Graphics,
// no template type and no kind of diagram.
bool isKindInMeta(const opf::meta_object& meta, std::uint32_t kind) {
    return meta.id() == kind || meta.inherits_from(kind, true) || meta.is_kind_of(kind);
}

TEST(DrawableTypes, TheTypesTheDrawablesKnowAreGraphicsKindsAndNeitherTemplatesNorDiagrams) {
    constexpr std::uint32_t graphics = 23;
    nbx_test::object_test_model m;
    std::vector<std::uint32_t> known;
    for (const opf::meta_object* meta : m.model().meta_model().meta_objects()) {
        if (meta == nullptr || !NBXDrawable::isDrawable(meta->id())) continue;
        SCOPED_TRACE(meta->id());
        known.push_back(meta->id());
        EXPECT_TRUE(isKindInMeta(*meta, graphics));
        EXPECT_FALSE(nbx::columns::NBXDomain::isDomain(meta->id()));
        EXPECT_FALSE(isKindInMeta(*meta, type::diagram));
        EXPECT_FALSE(isKindInMeta(*meta, type::internal_diagram));
    }
    for (const std::uint32_t drawn : {type::table_graphics, type::column_graphics, type::child_graphics,
                                      type::relation_graphics, type::object_graphics, type::diagram_note})
        EXPECT_NE(std::find(known.begin(), known.end(), drawn), known.end()) << drawn;
}

TEST(DrawableTypes, ObjectTypesMapOntoTheirDrawableKind) {
    const std::pair<std::uint32_t, std::uint32_t> kinds[] = {
        {6, 127},   {97, 127},  {245, 127}, {7, 129},   {15, 129},  {12, 144},  {99, 144},  {14, 131},
        {98, 131},  {246, 131}, {43, 150},  {63, 133},  {78, 133},  {75, 135},  {117, 135}, {76, 146},
        {115, 146}, {77, 148},  {79, 137},  {119, 137}, {326, 325}, {327, 323},
    };
    for (const auto& [object_type, drawable_type] : kinds)
        EXPECT_EQ(NBXDrawable::drawableTypeFromObjectType(object_type, nullptr), drawable_type) << object_type;
    EXPECT_EQ(NBXDrawable::drawableTypeFromObjectType(type::cluster_index, nullptr), 142u) << "no object given";
}

TEST(DrawableTypes, UnlistedTypesAreChildOrObjectFiguresByTheirOwner) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* index = m.create(11, table, "IX");
    opf::object* schema = m.create(type::schema, nullptr, "S");
    ASSERT_NE(index, nullptr);
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(NBXDrawable::drawableTypeFromObjectType(11, index), 142u);
    EXPECT_EQ(NBXDrawable::drawableTypeFromObjectType(type::schema, schema), 266u);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(11, index), 527u);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(type::schema, schema), 1161u);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(11, nullptr), 0u);
}

TEST(DrawableTypes, TypeGroupsOfTheTemplates) {
    for (std::uint32_t t : {126u, 127u, 130u, 131u, 134u, 135u, 266u})
        EXPECT_TRUE(NBXDrawableDomain::isTableBase(t)) << t;
    for (std::uint32_t t : {128u, 129u, 132u, 133u, 136u, 137u}) EXPECT_TRUE(NBXDrawableDomain::isColumnBase(t)) << t;
    for (std::uint32_t t = 144; t <= 151; ++t) EXPECT_TRUE(NBXDrawableDomain::isRelationBase(t)) << t;
    for (std::uint32_t t : {257u, 303u, 304u, 323u}) EXPECT_TRUE(NBXDrawableDomain::isRelationBase(t)) << t;
    EXPECT_FALSE(NBXDrawableDomain::isTableBase(129));
    EXPECT_FALSE(NBXDrawableDomain::isColumnBase(130));
    EXPECT_FALSE(NBXDrawableDomain::isRelationBase(255));
    EXPECT_EQ(NBXDrawableDomain::columnParentType(129), 127u);
    EXPECT_EQ(NBXDrawableDomain::columnParentType(133), 131u);
    EXPECT_EQ(NBXDrawableDomain::columnParentType(137), 135u);
    EXPECT_EQ(NBXDrawableDomain::columnParentType(266), 266u);
    EXPECT_EQ(NBXDrawableDomain::columnParentType(127), 0u);
    EXPECT_TRUE(nbx::diagrams::NBXDrawableNoteDomain::isDrawableNoteDomain(255));
    EXPECT_TRUE(nbx::diagrams::NBXDrawableNoteDomain::isDrawableNoteDomain(256));
}

TEST(DrawableTypes, FontFamiliesNeverGiveAColourForAFontProperty) {
    using F = NBXDrawableDomain::FOR_WHAT;
    EXPECT_EQ(NBXDrawableDomain::fontPropType(F::Property, 109), 1137u);
    EXPECT_EQ(NBXDrawableDomain::fontPropType(F::Label, 105), 1140u);
    EXPECT_EQ(NBXDrawableDomain::fontPropType(F::Comment, 107), 521u);
    EXPECT_EQ(NBXDrawableDomain::fontPropType(F::OwnText, 111), 111u);
    EXPECT_EQ(NBXDrawableDomain::fontPropType(F::Comment, 999), 519u) << "an unknown id gives the name";
    std::uint32_t colour = 0;
    NBXDrawableDomain::colorType(F::Label, colour);
    EXPECT_EQ(colour, 1142u);
    for (F target : {F::OwnText, F::Comment, F::Property, F::Label}) {
        std::uint32_t name = 0, size = 0, weight = 0, italic = 0, underline = 0, strikeout = 0;
        NBXDrawableDomain::fontPropTypes(target, name, size, weight, italic, underline, strikeout);
        NBXDrawableDomain::colorType(target, colour);
        for (std::uint32_t id : {name, size, weight, italic, underline, strikeout}) EXPECT_NE(id, colour);
        EXPECT_EQ(strikeout, name + 6);
    }
}

TEST(DrawableTypes, PropertiesAndTypesThatADiagramNeverShows) {
    for (std::uint32_t id : {77u, 196u, 427u, 428u, 471u, 1111u, 1112u})
        EXPECT_FALSE(NBXDrawableDomain::propertyTypeCanBeDisplayedOnDiagram(id)) << id;
    EXPECT_TRUE(NBXDrawableDomain::propertyTypeCanBeDisplayedOnDiagram(39));
    for (std::uint32_t t : {4u, 60u, 68u, 115u, 182u, 183u, 49999u, 306u})
        EXPECT_TRUE(NBXDrawableDomain::objectTypeIsNotDrawnOnDiagram(t)) << t;
    EXPECT_FALSE(NBXDrawableDomain::objectTypeIsNotDrawnOnDiagram(6));
}

TEST(DrawableTypes, RemovingDrawablesFromAList) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* figure = m.create(type::table_graphics, nullptr);
    opf::object* look = m.create(type::table_graphics_template, nullptr);
    const std::vector<opf::object*> objects{table, figure, look};
    EXPECT_EQ(NBXDrawableDomain::removeDrawables(objects, true), std::vector<opf::object*>{table});
    EXPECT_EQ(NBXDrawableDomain::removeDrawables(objects, false), (std::vector<opf::object*>{table, look}));
    EXPECT_TRUE(NBXDrawable::containsDrawables(objects));
    EXPECT_TRUE(NBXDrawableDomain::containsDrawableDomains(objects));
    EXPECT_EQ(NBXDrawableDomain::findDrawableDomain(objects) - objects.begin(), 1);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableDomainTypeFromDDRefProp(1230), 0u);
    EXPECT_EQ(NBXDrawableDomainReferencer::drawableTypeFromDDRefProp(1230), 303u);
    EXPECT_EQ(NBXDrawableDomain::childDrawableDomainDefaultForTypePosition(look, 11), static_cast<std::uint32_t>(-1));
}

}  // namespace
