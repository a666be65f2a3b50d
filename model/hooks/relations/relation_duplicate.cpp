// Copying a relation to another parent or child table, for the subtype
// transformations: a relation of a supertype is repeated on its subtypes (or
// the other way round), pairing the counterparts of its columns there.

#include <string>
#include <vector>

#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations {

namespace {

// The counterpart of a column of the relation's own end in the table given
// instead of that end; the column itself when no table was given.
opf::object* counterpart(opf::object* table, opf::object* column) {
    if (table == nullptr || column == nullptr) return column;
    return NBXDeepInh::matchingChild(table, column, NBXObject::isSingleton(column));
}

// The references that tie a relation to its own ends, and its name: the copy
// has its own. Copying them would point the copy at the original's tables (a
// typed-in parent name would even drop the copy's parent table).
bool tiesToTheOriginal(std::uint32_t id) {
    switch (id) {
    case prop::name:
    case prop::parent_table:
    case prop::parent_table_name:
    case prop::parent_key:
    case prop::parent_index:
    case prop::fk_index: return true;
    default: return false;
    }
}

bool notInheritable(const opf::meta_object* meta, std::uint32_t id) {
    const opf::meta_property* meta_prop = meta != nullptr ? meta->property(id) : nullptr;
    const auto* mark = meta_prop != nullptr ? dynamic_cast<const opf::bool_property*>(
                                                  meta_prop->find_attribute(opf::meta_attr::property_not_inheritable))
                                            : nullptr;
    return mark != nullptr && mark->value();
}

// The original's own values that the copy lacks, where the property may be
// passed on, except those that tie the original to its ends.
bool copyDescriptiveValues(opf::object* copy, const opf::object* original) {
    opf::property_map locals;
    original->local_properties(locals);
    const opf::meta_object* meta = opf::meta_type_of(original);
    for (const auto& [id, value] : locals) {
        if (value == nullptr || tiesToTheOriginal(id) || copy->has_local_property(id) || notInheritable(meta, id))
            continue;
        if (!copy->set_property(id, *value)) return false;
    }
    return true;
}

// The pairs of the original, with their columns mapped into the given
// tables; false when a column has no counterpart there.
bool copyPairs(opf::object* copy, const opf::object* original, opf::object* parent, opf::object* child) {
    std::vector<opf::object*> pairs;
    NBXTableOrViewRelation::referencePairs(original, pairs);
    for (const opf::object* pair : pairs) {
        opf::object* parent_column = counterpart(parent, referenceOf(pair, prop::parent_column));
        opf::object* original_child = referenceOf(pair, prop::child_column);
        opf::object* child_column = counterpart(child, original_child);
        if (parent_column == nullptr || (original_child != nullptr && child_column == nullptr)) return false;
        if (NBXTableOrViewRelation::addParentChildRefPair(copy, parent_column, child_column) == nullptr) return false;
    }
    return true;
}

// The original's parent key, or its counterpart in the given parent (that
// parent's primary key when the key has none there).
opf::object* parentKeyFor(const opf::object* original, const opf::object* given_parent) {
    opf::object* key = NBXTableOrViewRelation::parentKey(original);
    if (key == nullptr || given_parent == nullptr) return key;
    if (opf::object* matching = NBXDeepInh::matchingChild(given_parent, key, NBXObject::isSingleton(key)))
        return matching;
    return referenceOf(given_parent, prop::primary_key);
}

// The name unless another relation of the child has it (ignoring case),
// else the name with the first free number appended: subtype relations of
// different tables often share a name, and a copy made for each of them
// under one child would otherwise be refused.
std::string freeRelationName(const opf::object* child, const opf::object* copy, const std::string& wanted) {
    const auto taken = [&](const std::string& candidate) {
        for (std::uint32_t i = 0; i < child->num_children_of_type(meta_type::relation); ++i) {
            const opf::object* other = child->child_at(meta_type::relation, i);
            if (other != copy && other->state() == opf::state_normal &&
                opf::equals_no_case(opf::object_name(other), candidate))
                return true;
        }
        return false;
    };
    std::string candidate = wanted;
    for (int number = 2; taken(candidate); ++number) candidate = wanted + "_" + std::to_string(number);
    return candidate;
}

}  // namespace

opf::object* NBXRelation::duplicateRelation(opf::object* parent, const opf::object* relation, opf::object* child,
                                            const opf::object* second) {
    if (relation == nullptr) return nullptr;
    opf::object* const given_parent = parent;
    opf::object* const given_child = child;
    if (parent == nullptr) parent = NBXRelationBase::parentTable(relation);
    if (child == nullptr) child = NBXRelationBase::childTable(relation);
    if (child == nullptr) return nullptr;
    opf::object* copy = opf::framework::instance().create_object(meta_type::relation, child);
    if (copy == nullptr) return nullptr;
    // During a change of database kind the copy stands for the original
    // (and for the subtype relation it was made for) in the conversion's id maps.
    NBXModel::recordConversionReplacement(relation->id(), copy->id());
    if (second != nullptr) NBXModel::recordConversionCounterpart(second->id(), copy->id());

    // The migrate option comes first: it decides whether the copy's pairs
    // need a parent key, and a copy without one must keep the pairs it gets.
    if (relation->has_property(prop::migrate_option) &&
        !copy->set_property(prop::migrate_option, *relation->get_property(prop::migrate_option)))
        return nullptr;
    if (!copyPairs(copy, relation, given_parent, given_child)) return nullptr;

    std::int16_t type = NBXRelationBaseDomain::type(relation);
    if (type == NBXRelationBaseDomain::SubcatType) type = NBXRelationBaseDomain::Identifying;
    if (!NBXRelationBaseDomain::setType(copy, type)) return nullptr;

    if (opf::object* key = parentKeyFor(relation, given_parent)) {
        if (!NBXTableOrViewRelation::setParentKey(copy, key)) return nullptr;
    }
    if (parent != nullptr && !NBXRelationBase::setParentTable(copy, parent)) return nullptr;
    if (!copyDescriptiveValues(copy, relation)) return nullptr;
    if (second != nullptr &&
        !copy->set_property(prop::name, opf::string_property(freeRelationName(
                                            child, copy, opf::object_name(relation) + "_" + opf::object_name(second)))))
        return nullptr;
    return copy;
}

}  // namespace nbx::relations
