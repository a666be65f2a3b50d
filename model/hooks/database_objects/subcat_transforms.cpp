// The two transformations a subtype category may ask for when a logical or
// conceptual model becomes physical: the subtypes rolled up into the
// supertype, or the supertype rolled down into each subtype. Both build on
// deep inheritance: the table that takes the other in inherits from it, so
// its columns, keys and indexes arrive as dependent children, and then keeps
// every inherited value as its own before the taken-in table goes.

#include <vector>

#include "hooks/database_objects/subcat_type.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/object.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t rolled_parent_to_relations = 100;
constexpr std::uint32_t rolled_relation_type = 1254;
constexpr std::int16_t rolled_subcat_type_relation = 6;
constexpr std::uint32_t rolled_key_type = 311;
constexpr std::int16_t rolled_primary_key = 1;

std::vector<opf::object*> parentToRelations(const opf::object* o) {
    std::vector<opf::object*> relations;
    getObjectVectorPropValue(o, rolled_parent_to_relations, relations);
    return relations;
}

std::vector<opf::object*> rolledChildrenOfType(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> children;
    const std::size_t count = owner->num_children_of_type(type);
    children.reserve(count);
    for (std::size_t i = 0; i < count; ++i) children.push_back(owner->child_at(type, static_cast<std::uint32_t>(i)));
    return children;
}

// The key constraints of a table that another table must take over: all but
// the primary key (a template's keys stay with the template).
std::vector<opf::object*> alternateKeys(const opf::object* table) {
    std::vector<opf::object*> keys;
    if (table->type() == meta_type::table_template) return keys;
    for (opf::object* key : rolledChildrenOfType(table, meta_type::key_constraint)) {
        if (NBXObject::shortProp(key, rolled_key_type, 0) != rolled_primary_key) keys.push_back(key);
    }
    return keys;
}

// A key of `into` over its columns matching those of `key`, with the
// descriptive values `key` has; nothing when `into` has such a key already.
bool takeOverAlternateKey(opf::object* into, const opf::object* key) {
    if (NBXDeepInh::matchingChildByColumns(into, key) != nullptr) return true;
    opf::object* copy = opf::framework::instance().create_object(meta_type::key_constraint, into);
    return copy != nullptr && keys::key_index::copyKeyColumns(copy, key) &&
           NBXObject::copyMissingLocalProperties(copy, key);
}

// The process-wide option that makes removing a relation delete its
// foreign-key columns, off while the supertype of a roll-down goes: its
// subtypes hold those columns now.
class KeepForeignKeyColumns {
public:
    KeepForeignKeyColumns() : saved_(relations::NBXRelation::autoDeleteFKs()) {
        relations::NBXRelation::setAutoDeleteFKs(false);
    }
    ~KeepForeignKeyColumns() { relations::NBXRelation::setAutoDeleteFKs(saved_); }
    KeepForeignKeyColumns(const KeepForeignKeyColumns&) = delete;
    KeepForeignKeyColumns& operator=(const KeepForeignKeyColumns&) = delete;

private:
    bool saved_;
};

// While a roll-up or roll-down makes one table inherit from another, the
// children deep inheritance copies into it are recorded in the conversion's
// id maps; the recorder goes on every way out, a refused step included.
class RecordDeepInhCopies {
public:
    RecordDeepInhCopies() { NBXDeepInh::setDeepCreationCallback(&NBXSubcatType::recordDeepInhCopy); }
    ~RecordDeepInhCopies() { NBXDeepInh::setDeepCreationCallback(nullptr); }
    RecordDeepInhCopies(const RecordDeepInhCopies&) = delete;
    RecordDeepInhCopies& operator=(const RecordDeepInhCopies&) = delete;
};

}  // namespace

void NBXSubcatType::recordDeepInhCopy(opf::object* child, opf::object*, const opf::object* templateChild) {
    if (child == nullptr || templateChild == nullptr) return;
    NBXModel::recordConversionReplacement(templateChild->id(), child->id());
}

namespace {

// Whether the supertype can inherit from every subtype: not from itself,
// nor from a subtype built on it. Asked before anything changes, so that a
// roll-up that cannot take every subtype in takes none and deletes none.
bool canTakeInSubtypes(const opf::object* supertype, const std::vector<opf::object*>& subtypeRelations) {
    for (opf::object* subtypeRelation : subtypeRelations) {
        const opf::object* subtype = relations::NBXRelationBase::childTable(subtypeRelation);
        if (subtype == nullptr) continue;
        if (subtype == supertype || subtype->inherits_from(supertype, true)) return false;
    }
    return true;
}

// The subtypes taken into the supertype; they are deleted afterwards, so a
// subtype the supertype could not take in ends the roll-up: its columns
// would go with it.
bool takeInSubtypes(opf::object* supertype, const std::vector<opf::object*>& subtypeRelations) {
    if (!canTakeInSubtypes(supertype, subtypeRelations)) return false;
    const RecordDeepInhCopies recording;
    for (opf::object* subtypeRelation : subtypeRelations) {
        opf::object* subtype = relations::NBXRelationBase::childTable(subtypeRelation);
        if (subtype == nullptr) continue;
        // Deep inheritance brings the subtype's columns and keys; a subtype
        // the supertype inherits already adds nothing new.
        if (!supertype->add_inherits_from(subtype)) return false;
        for (opf::object* relation : parentToRelations(subtype)) {
            if (relation == nullptr || relation->type() != meta_type::relation) continue;
            if (relations::NBXRelation::duplicateRelation(supertype, relation, nullptr, nullptr) == nullptr) {
                return false;
            }
        }
        for (opf::object* relation : rolledChildrenOfType(subtype, meta_type::relation)) {
            if (NBXObject::shortProp(relation, rolled_relation_type, 1) == rolled_subcat_type_relation) continue;
            if (relations::NBXRelation::duplicateRelation(nullptr, relation, supertype, nullptr) == nullptr) {
                return false;
            }
        }
        for (const opf::object* key : alternateKeys(subtype)) {
            if (!takeOverAlternateKey(supertype, key)) return false;
        }
        if (!NBXObject::localizeInheritedProperties(supertype, subtype)) return false;
    }
    return true;
}

// The supertype given to each subtype; it is deleted afterwards.
bool giveSupertypeToSubtypes(opf::object* supertype, const std::vector<opf::object*>& subtypeRelations,
                             const std::vector<opf::object*>& supertypeParentRelations,
                             const std::vector<opf::object*>& supertypeChildRelations,
                             const std::vector<opf::object*>& supertypeKeys) {
    for (opf::object* subtypeRelation : subtypeRelations) {
        opf::object* subtype = relations::NBXRelationBase::childTable(subtypeRelation);
        if (subtype == nullptr) continue;
        // A subtype built on the supertype's own template takes the
        // supertype in its place; one with a template of its own keeps it and
        // adds the supertype.
        if (NBXObject::inheritsFromFirst(subtype) == NBXObject::inheritsFromFirst(supertype)) {
            if (!NBXObject::setInheritsFrom(subtype, supertype)) return false;
        } else if (!subtype->add_inherits_from(supertype)) {
            return false;
        }
        for (opf::object* relation : supertypeParentRelations) {
            if (relation == nullptr || relation->type() != meta_type::relation) continue;
            if (relations::NBXRelation::duplicateRelation(subtype, relation, nullptr, subtypeRelation) == nullptr) {
                return false;
            }
        }
        for (opf::object* relation : supertypeChildRelations) {
            if (relations::NBXRelation::duplicateRelation(nullptr, relation, subtype, subtypeRelation) == nullptr) {
                return false;
            }
        }
        for (const opf::object* key : supertypeKeys) {
            if (!takeOverAlternateKey(subtype, key)) return false;
        }
        if (!NBXObject::localizeInheritedProperties(subtype, supertype)) return false;
    }
    return true;
}

}  // namespace

bool NBXSubcatType::rollUp(opf::object* category) {
    opf::object* supertype = parentTable(category);
    if (supertype == nullptr) return false;
    const std::vector<opf::object*> subtypeRelations = parentToRelations(category);
    if (!takeInSubtypes(supertype, subtypeRelations)) return false;
    for (opf::object* subtypeRelation : subtypeRelations) {
        opf::object* subtype = relations::NBXRelationBase::childTable(subtypeRelation);
        if (subtype == nullptr || subtype->state() != opf::state_normal) continue;
        if (!opf::framework::instance().delete_object(subtype)) return false;
    }
    return true;
}

bool NBXSubcatType::rollDown(opf::object* category) {
    opf::object* supertype = parentTable(category);
    if (supertype == nullptr) return false;
    const std::vector<opf::object*> supertypeParentRelations = parentToRelations(supertype);
    const std::vector<opf::object*> supertypeChildRelations = rolledChildrenOfType(supertype, meta_type::relation);
    const std::vector<opf::object*> supertypeKeys = alternateKeys(supertype);
    {
        const RecordDeepInhCopies recording;
        if (!giveSupertypeToSubtypes(supertype, parentToRelations(category), supertypeParentRelations,
                                     supertypeChildRelations, supertypeKeys))
            return false;
    }
    const KeepForeignKeyColumns keepColumns;
    return opf::framework::instance().delete_object(supertype);
}

}  // namespace nbx::database_objects
