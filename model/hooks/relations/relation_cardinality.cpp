// The descriptive texts of a relation: verb phrases, exact cardinalities and
// the cardinality text shown at each end of a relation line.

#include <string>

#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t parent_to_child_phrase = 337;
constexpr std::uint32_t child_to_parent_phrase = 346;
constexpr std::uint32_t cardinality_delete_rule = 330;
constexpr std::uint32_t cardinality_update_rule = 361;
constexpr std::uint32_t cardinality_child_cardinality = 539;
constexpr std::uint32_t child_cardinality_number = 540;
constexpr std::uint32_t child_cardinality_condition = 541;
constexpr std::uint32_t cardinality_parent_cardinality = 542;
constexpr std::uint32_t parent_cardinality_number = 543;
constexpr std::uint32_t parent_cardinality_condition = 544;

std::string textOf(const opf::object* relation, std::uint32_t id) {
    return relation != nullptr ? opf::value_of<std::string>(*relation, id, std::string()) : std::string();
}

bool setText(opf::object* relation, std::uint32_t id, const std::string& value) {
    return relation != nullptr && relation->set_property(id, opf::string_property(value));
}

// The UML multiplicity of one end: lower bound ".." upper bound, shortened
// where UML writes a single symbol ("1" for exactly one, "*" for any).
std::string umlMultiplicity(std::int16_t cardinality, std::int16_t optionality, const std::string& number) {
    const std::string exact = number.empty() ? "?" : number;
    switch (optionality) {
    case NBXRelationBaseDomain::Optional:
    case NBXRelationBaseDomain::InitiallyOptional:
        switch (cardinality) {
        case NBXRelationBaseDomain::One: return "0..1";
        case NBXRelationBaseDomain::Many: return "*";
        case NBXRelationBaseDomain::Exact: return "0.." + exact;
        default: return "0..";
        }
    case NBXRelationBaseDomain::Mandatory:
        switch (cardinality) {
        case NBXRelationBaseDomain::One: return "1";
        case NBXRelationBaseDomain::Many: return "1..*";
        case NBXRelationBaseDomain::Exact: return "1.." + exact;
        default: return "1..";
        }
    default: return {};
    }
}

// The child end in IDEF1X, IE and Barker: "Z" zero or one, "1" exactly one,
// "P" one or more, an exact count as its condition and number.
std::string childLetter(const opf::object* relation, std::int16_t cardinality, std::int16_t optionality) {
    switch (cardinality) {
    case NBXRelationBaseDomain::One:
        if (optionality == NBXRelationBaseDomain::Optional || optionality == NBXRelationBaseDomain::InitiallyOptional)
            return "Z";
        return optionality == NBXRelationBaseDomain::Mandatory ? "1" : "";
    case NBXRelationBaseDomain::Many: return optionality == NBXRelationBaseDomain::Mandatory ? "P" : "";
    case NBXRelationBaseDomain::Exact: {
        std::string condition = NBXRelationBaseDomain::childCardinalityCondition(relation);
        if (condition == "=") condition.clear();
        const std::string number = NBXRelationBaseDomain::childCardinalityNumber(relation);
        if (condition.empty() || number.empty()) return condition + number;
        return condition + " " + number;
    }
    default: return {};
    }
}

}  // namespace

bool NBXRelationBaseDomain::setChildCardinality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && relation->set_property(cardinality_child_cardinality, opf::short_property(value));
}

bool NBXRelationBaseDomain::setParentCardinality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && relation->set_property(cardinality_parent_cardinality, opf::short_property(value));
}

bool NBXRelationBaseDomain::setDeleteRule(opf::object* relation, std::int32_t rule) {
    return relation != nullptr && relation->set_property(cardinality_delete_rule, opf::int_property(rule));
}

bool NBXRelationBaseDomain::setUpdateRule(opf::object* relation, std::int32_t rule) {
    return relation != nullptr && relation->set_property(cardinality_update_rule, opf::int_property(rule));
}

std::string NBXRelationBaseDomain::parentToChildPhrase(const opf::object* relation) {
    return textOf(relation, parent_to_child_phrase);
}

std::string NBXRelationBaseDomain::childToParentPhrase(const opf::object* relation) {
    return textOf(relation, child_to_parent_phrase);
}

std::string NBXRelationBaseDomain::childCardinalityNumber(const opf::object* relation) {
    return textOf(relation, child_cardinality_number);
}

std::string NBXRelationBaseDomain::childCardinalityCondition(const opf::object* relation) {
    return textOf(relation, child_cardinality_condition);
}

std::string NBXRelationBaseDomain::parentCardinalityNumber(const opf::object* relation) {
    return textOf(relation, parent_cardinality_number);
}

std::string NBXRelationBaseDomain::parentCardinalityCondition(const opf::object* relation) {
    return textOf(relation, parent_cardinality_condition);
}

bool NBXRelationBaseDomain::setChildCardinalityNumber(opf::object* relation, const std::string& value) {
    return setText(relation, child_cardinality_number, value);
}

bool NBXRelationBaseDomain::setChildCardinalityCondition(opf::object* relation, const std::string& value) {
    return setText(relation, child_cardinality_condition, value);
}

bool NBXRelationBaseDomain::setParentCardinalityNumber(opf::object* relation, const std::string& value) {
    return setText(relation, parent_cardinality_number, value);
}

bool NBXRelationBaseDomain::setParentCardinalityCondition(opf::object* relation, const std::string& value) {
    return setText(relation, parent_cardinality_condition, value);
}

std::string NBXRelationBaseDomain::childCardinalityName(const opf::object* relation, NBXModel::NOTATION notation) {
    const std::int16_t cardinality = childCardinality(relation);
    const std::int16_t optionality = childOptionality(relation);
    if (notation == NBXModel::UML) return umlMultiplicity(cardinality, optionality, childCardinalityNumber(relation));
    return childLetter(relation, cardinality, optionality);
}

std::string NBXRelationBaseDomain::parentCardinalityName(const opf::object* relation, NBXModel::NOTATION notation) {
    if (notation != NBXModel::UML) return {};
    return umlMultiplicity(parentCardinality(relation), parentOptionality(relation), parentCardinalityNumber(relation));
}

}  // namespace nbx::relations
