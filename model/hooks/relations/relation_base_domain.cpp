#include "hooks/relations/relation_base_domain.h"

#include "hooks/relations/relation_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t delete_rule = 330;
constexpr std::uint32_t update_rule = 361;
constexpr std::uint32_t child_cardinality = 539;
constexpr std::uint32_t parent_cardinality = 542;

std::int16_t shortOf(const opf::object* o, std::uint32_t id, std::int16_t fallback) {
    return o != nullptr ? opf::value_of<std::int16_t>(*o, id, fallback) : fallback;
}

bool isOptional(std::int16_t optionality) {
    return optionality == NBXRelationBaseDomain::Optional || optionality == NBXRelationBaseDomain::InitiallyOptional;
}

}  // namespace

bool NBXRelationBaseDomain::isRelationBaseDomain(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::relation:
    case meta_type::view_relation:
    case meta_type::relation_template:
    case meta_type::view_relation_template:
    case meta_type::select_from:
    case meta_type::ref_relation:
    case meta_type::subcat_parent_relation: return true;
    default: return false;
    }
}

std::int16_t NBXRelationBaseDomain::type(const opf::object* relation) {
    if (relation == nullptr) return None;
    return shortOf(relation, prop::relation_type, NonIdentifying);
}

bool NBXRelationBaseDomain::setType(opf::object* relation, std::int16_t value) {
    return relation != nullptr && relation->set_property(prop::relation_type, opf::short_property(value));
}

bool NBXRelationBaseDomain::identifying(const opf::object* relation) {
    const std::int16_t t = type(relation);
    return t == Identifying || t == SubcatType;
}

bool NBXRelationBaseDomain::setIdentifying(opf::object* relation, bool value) {
    return setType(relation, value ? Identifying : NonIdentifying);
}

std::int16_t NBXRelationBaseDomain::childOptionality(const opf::object* relation) {
    return shortOf(relation, prop::child_optionality, Optional);
}

std::int16_t NBXRelationBaseDomain::parentOptionality(const opf::object* relation) {
    return shortOf(relation, prop::parent_optionality, Optional);
}

bool NBXRelationBaseDomain::setChildOptionality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && relation->set_property(prop::child_optionality, opf::short_property(value));
}

bool NBXRelationBaseDomain::setParentOptionality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && relation->set_property(prop::parent_optionality, opf::short_property(value));
}

bool NBXRelationBaseDomain::childIsOptional(const opf::object* relation) {
    return isOptional(childOptionality(relation));
}

bool NBXRelationBaseDomain::parentIsOptional(const opf::object* relation) {
    return isOptional(parentOptionality(relation));
}

bool NBXRelationBaseDomain::notNull(const opf::object* relation) { return !parentIsOptional(relation); }

std::int16_t NBXRelationBaseDomain::childCardinality(const opf::object* relation) {
    return shortOf(relation, child_cardinality, Many);
}

std::int16_t NBXRelationBaseDomain::parentCardinality(const opf::object* relation) {
    return shortOf(relation, parent_cardinality, One);
}

std::int32_t NBXRelationBaseDomain::deleteRule(const opf::object* relation) {
    if (relation == nullptr) return NoAction;
    return opf::value_of<std::int32_t>(*relation, delete_rule, NoAction);
}

std::int32_t NBXRelationBaseDomain::updateRule(const opf::object* relation) {
    if (relation == nullptr) return NoAction;
    return opf::value_of<std::int32_t>(*relation, update_rule, NoAction);
}

bool NBXRelationBaseDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return (property_id == delete_rule || property_id == update_rule) && !value_found;
}

// An integrity rule without a value reads as No Action.
bool NBXRelationBaseDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if ((property_id == delete_rule || property_id == update_rule) && value == nullptr)
        value = std::make_unique<opf::int_property>(NoAction);
    return true;
}

// A many-to-many relation is many and optional on both ends.
bool NBXRelationBaseDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property* new_value, const opf::shared_value&,
                                                    opf::object* originator, opf::object*) {
    if (property_id != prop::relation_type || originator != o) return true;
    const auto* t = dynamic_cast<const opf::short_property*>(new_value);
    if (t == nullptr || t->value() != ManyToMany) return true;
    return o->set_property(child_cardinality, opf::short_property(Many)) &&
           o->set_property(parent_cardinality, opf::short_property(Many)) &&
           o->set_property(prop::child_optionality, opf::short_property(Optional)) &&
           o->set_property(prop::parent_optionality, opf::short_property(Optional));
}

}  // namespace nbx::relations
