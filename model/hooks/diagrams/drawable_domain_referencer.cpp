// Which template a figure takes: the model root and every graphics theme
// name one template per kind of figure; child and object figures may also
// take the template whose default list holds their object's type.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t child_graphics_property = 527;
constexpr std::uint32_t object_graphics_property = 1161;
constexpr std::uint32_t drawable_domain_referencer_built_in = 471;

struct referencer_row {
    std::uint32_t property;
    std::uint32_t template_type;
    std::uint32_t drawable_type;
    std::array<std::uint32_t, 4> mapped;  // template, drawable and object types; 0 pads
};

constexpr std::array<referencer_row, 15> referencer_rows{{
    {347, 126, 127, {6, 97, 126, 127}},
    {351, 128, 129, {7, 15, 128, 129}},
    {348, 130, 131, {14, 98, 130, 131}},
    {352, 132, 133, {63, 78, 132, 133}},
    {341, 134, 135, {75, 117, 134, 135}},
    {238, 136, 137, {79, 119, 136, 137}},
    {349, 145, 144, {12, 99, 144, 145}},
    {375, 147, 146, {76, 115, 146, 147}},
    {376, 149, 148, {77, 148, 149, 0}},
    {350, 151, 150, {43, 100, 150, 151}},
    {child_graphics_property, 143, 142, {142, 143, 0, 0}},
    {object_graphics_property, 267, 266, {266, 267, 0, 0}},
    {1107, 256, 255, {255, 256, 0, 0}},
    {1230, 0, 303, {303, 304, 0, 0}},
    {612, 124, 5, {0, 0, 0, 0}},  // "Diagram Template" of a theme
}};

const referencer_row* rowOfProperty(std::uint32_t property_id) {
    for (const referencer_row& row : referencer_rows)
        if (row.property == property_id) return &row;
    return nullptr;
}

bool listsType(const opf::object* template_object, std::uint32_t object_type) {
    return NBXDrawableDomain::childDrawableDomainIsDefaultForType(template_object, object_type);
}

}  // namespace

std::uint32_t NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(std::uint32_t type, const opf::object* o) {
    if (type != 0)
        for (const referencer_row& row : referencer_rows)
            if (std::find(row.mapped.begin(), row.mapped.end(), type) != row.mapped.end()) return row.property;
    const opf::object* owner = o != nullptr ? o->owner() : nullptr;
    if (owner == nullptr) return 0;
    return owner->type() == opf::meta_type::model ? object_graphics_property : child_graphics_property;
}

std::uint32_t NBXDrawableDomainReferencer::drawableDomainTypeFromDDRefProp(std::uint32_t property_id) {
    const referencer_row* row = rowOfProperty(property_id);
    return row != nullptr ? row->template_type : 0;
}

std::uint32_t NBXDrawableDomainReferencer::drawableTypeFromDDRefProp(std::uint32_t property_id) {
    const referencer_row* row = rowOfProperty(property_id);
    return row != nullptr ? row->drawable_type : 0;
}

opf::object* NBXDrawableDomainReferencer::drawableDomain(const opf::object* referencer, std::uint32_t drawable_type,
                                                         std::uint32_t object_type, const opf::object* o) {
    const std::uint32_t property = drawableTypeToDDRefPropType(drawable_type, o);
    if (property == 0 || referencer == nullptr) return nullptr;
    opf::object* named = opf::value_of<opf::object*>(*referencer, property, nullptr);
    if ((property == child_graphics_property || property == object_graphics_property) && object_type != 0) {
        if (named != nullptr && listsType(named, object_type)) return named;
        const opf::model* m = referencer->model();
        if (m != nullptr) {
            std::vector<opf::object*> candidates;
            opf::children_by_type(const_cast<opf::model*>(m)->as_object(), candidates,
                                  property == child_graphics_property ? 143 : 267);
            opf::object* last_built_in = nullptr;
            for (opf::object* candidate : candidates) {
                if (listsType(candidate, object_type)) return candidate;
                if (opf::value_of<bool>(*candidate, drawable_domain_referencer_built_in, false))
                    last_built_in = candidate;
            }
            if (last_built_in != nullptr) return last_built_in;
        }
    }
    return named;
}

}  // namespace nbx::diagrams
