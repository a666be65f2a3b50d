// Type tests and mappings over graphics template and drawable types.

#include <algorithm>
#include <array>
#include <cstdint>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "nbx/database.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t drawable_domain_types_default_for_object_types = 526;

// A drawable type and the template type it takes its look from.
struct template_pair {
    std::uint32_t drawable;
    std::uint32_t template_type;
};

constexpr std::array<template_pair, 14> template_pairs{{
    {127, 126},
    {129, 128},
    {131, 130},
    {133, 132},
    {135, 134},
    {137, 136},
    {142, 143},
    {144, 145},
    {146, 147},
    {148, 149},
    {150, 151},
    {255, 256},
    {266, 267},
    {303, 304},
}};

}  // namespace

bool NBXDrawableDomainTypes::isDrawableDomain(std::uint32_t type, bool templates_only) {
    if (type == 125) return true;  // Graphics Template, the base of all
    for (const template_pair& pair : template_pairs)
        if (pair.template_type == type) return true;
    return !templates_only && NBXDrawable::isDrawable(type);
}

bool NBXDrawableDomainTypes::isDrawableDomain(const opf::object* o, bool templates_only) {
    return o != nullptr && isDrawableDomain(o->type(), templates_only);
}

std::uint32_t NBXDrawableDomain::domainType(std::uint32_t type) {
    for (const template_pair& pair : template_pairs)
        if (pair.drawable == type || pair.template_type == type) return pair.template_type;
    return 0;
}

bool NBXDrawableDomain::isRelationBase(std::uint32_t type) {
    return (type >= 144 && type <= 151) || type == 257 || type == 303 || type == 304 || type == 323;
}

bool NBXDrawableDomain::isRelationBase(const opf::object* o) { return o != nullptr && isRelationBase(o->type()); }

bool NBXDrawableDomain::isTableBase(std::uint32_t type) {
    return type == 126 || type == 127 || type == 130 || type == 131 || type == 134 || type == 135 || type == 266;
}

bool NBXDrawableDomain::isTableBase(const opf::object* o) { return o != nullptr && isTableBase(o->type()); }

bool NBXDrawableDomain::isColumnBase(std::uint32_t type) {
    return type == 128 || type == 129 || type == 132 || type == 133 || type == 136 || type == 137;
}

bool NBXDrawableDomain::isColumnBase(const opf::object* o) { return o != nullptr && isColumnBase(o->type()); }

std::uint32_t NBXDrawableDomain::columnParentType(std::uint32_t type) {
    switch (type) {
    case 129: return 127;
    case 133: return 131;
    case 137: return 135;
    case 266: return 266;
    default: return 0;
    }
}

bool NBXDrawableDomain::containsDrawableDomains(const std::vector<opf::object*>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const opf::object* o) { return isDrawableDomain(o, true); });
}

std::vector<opf::object*> NBXDrawableDomain::removeDrawables(const std::vector<opf::object*>& objects,
                                                             bool templates_too) {
    std::vector<opf::object*> kept;
    for (opf::object* o : objects)
        if (!NBXDrawable::isDrawable(o) && !(templates_too && isDrawableDomain(o, true))) kept.push_back(o);
    return kept;
}

std::vector<opf::object*>::const_iterator NBXDrawableDomain::findDrawableDomain(
    const std::vector<opf::object*>& objects) {
    return std::find_if(objects.begin(), objects.end(),
                        [](const opf::object* o) { return isDrawableDomain(o, false); });
}

std::int16_t NBXDrawableDomain::fkFontColorOption(const opf::object* o) {
    return o != nullptr ? opf::value_of<std::int16_t>(*o, 353, 0) : std::int16_t{0};
}

std::int16_t NBXDrawableDomain::pkFontColorOption(const opf::object* o) {
    return o != nullptr ? opf::value_of<std::int16_t>(*o, 1095, 0) : std::int16_t{0};
}

std::int32_t NBXDrawableDomain::defaultCommentWidth(const opf::object* o) {
    return o != nullptr ? opf::value_of<std::int32_t>(*o, 518, 0) : 0;
}

namespace {

// The name property of each font family; size, colour, weight, italic,
// underline and strikeout follow it in that order.
std::uint32_t familyName(NBXDrawableDomain::FOR_WHAT target) {
    switch (target) {
    case NBXDrawableDomain::Comment: return 519;
    case NBXDrawableDomain::Property: return 1133;
    case NBXDrawableDomain::Label: return 1140;
    default: return 105;
    }
}

}  // namespace

void NBXDrawableDomain::colorType(FOR_WHAT target, std::uint32_t& colour) { colour = familyName(target) + 2; }

std::uint32_t NBXDrawableDomain::fontPropType(FOR_WHAT target, std::uint32_t generic) {
    const std::uint32_t name = familyName(target);
    return generic >= 106 && generic <= 111 ? name + (generic - 105) : name;
}

void NBXDrawableDomain::fontPropTypes(FOR_WHAT target, std::uint32_t& name, std::uint32_t& size, std::uint32_t& weight,
                                      std::uint32_t& italic, std::uint32_t& underline, std::uint32_t& strikeout) {
    name = familyName(target);
    size = name + 1;
    weight = name + 3;
    italic = name + 4;
    underline = name + 5;
    strikeout = name + 6;
}

bool NBXDrawableDomain::propertyTypeCanBeDisplayedOnDiagram(std::uint32_t id) {
    constexpr std::array<std::uint32_t, 16> hidden{77,  196, 295, 320, 372, 373, 374,  427,
                                                   428, 471, 787, 788, 789, 825, 1111, 1112};
    return std::find(hidden.begin(), hidden.end(), id) == hidden.end();
}

bool NBXDrawableDomain::objectTypeIsNotDrawnOnDiagram(std::uint32_t type) {
    constexpr std::array<std::uint32_t, 7> never{4, 60, 68, 115, 182, 183, 49999};
    return NBXDatabase::isDatabaseObject(type) || std::find(never.begin(), never.end(), type) != never.end();
}

std::uint32_t NBXDrawableDomain::childDrawableDomainDefaultForTypePosition(const opf::object* t, std::uint32_t type) {
    constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);
    if (t == nullptr) return none;
    const opf::value_ref value = t->read_property(drawable_domain_types_default_for_object_types);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return none;
    std::uint32_t position = 0;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* id = dynamic_cast<const opf::int_property*>(element);
        if (id != nullptr && static_cast<std::uint32_t>(id->value()) == type) return position;
        ++position;
    }
    return none;
}

bool NBXDrawableDomain::childDrawableDomainIsDefaultForType(const opf::object* t, std::uint32_t type) {
    return childDrawableDomainDefaultForTypePosition(t, type) != static_cast<std::uint32_t>(-1);
}

}  // namespace nbx::diagrams
