// The FK index of a relation: an index of the child table that holds the
// relation's FK columns, made automatically when the model asks for it,
// kept in step with the reference pairs and deleted with the relation when
// it was generated for it.

#include "hooks/relations/relation_fk_index.h"

#include <vector>

#include "hooks/keys/index.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

// The tables that may own an FK index.
bool mayOwnFKIndex(const opf::object* owner) {
    if (owner == nullptr) return false;
    switch (owner->type()) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::internal_table:
    case meta_type::type_table: return true;
    default: return false;
    }
}

// Runs the step with the transient marker set on the relation, so that the
// index's own hooks tell the relation's change from the user's.
template <typename Step>
bool withMarker(opf::object* relation, std::uint32_t marker, Step step) {
    const bool marked = !relation->has_local_property(marker);
    if (marked && !relation->set_property(marker, opf::bool_property(true))) return false;
    if (!step()) return false;
    return !marked || relation->delete_property(marker);
}

// A new member takes the place of its column's pair among the members, as a
// move of the pair would give it: a column that replaces another one (an FK
// column renamed away, deleted and migrated again) keeps the key order of the
// index, unless the index keeps its own order. The place is right behind the
// member of the nearest column before its own in the relation, not a count of
// those members: while an FK column is being deleted its member stays in the
// index until the column tells it to go, and the migration that the deletion
// sets off may bring the relation a new column before then.
bool placeAtItsPair(opf::object* relation, opf::object* index_object, opf::object* member, const opf::object* column) {
    if (opf::value_of<bool>(*index_object, prop::dont_sync_key_member_order, false)) return true;
    std::vector<opf::object*> columns;
    NBXTableOrViewRelation::childColumns(relation, columns);
    const opf::object* behind = nullptr;
    for (const opf::object* other : columns) {
        if (other == column) break;
        if (const opf::object* other_member = keys::NBXIndex::usesColumn(index_object, other)) behind = other_member;
    }
    const std::int32_t now = index_object->child_position(member);
    std::int32_t target = 0;
    if (behind != nullptr) {
        // The position counts with the member taken out of its place.
        const std::int32_t after = index_object->child_position(behind);
        target = after < now ? after + 1 : after;
    }
    if (now == target) return true;
    return withMarker(relation, prop::originated_column_order_change,
                      [&] { return index_object->set_child_order(member, static_cast<std::uint32_t>(target)); });
}

}  // namespace

bool NBXRelation::isRelation(const opf::object* o) { return o != nullptr && o->type() == meta_type::relation; }

// Only an index counts: a damaged file may name any object in 308.
opf::object* NBXRelation::index(const opf::object* relation) {
    opf::object* value = referenceOf(relation, prop::fk_index);
    return value != nullptr && value->type() == meta_type::index ? value : nullptr;
}

bool NBXRelation::setIndex(opf::object* relation, opf::object* index_object) {
    if (relation == nullptr) return false;
    if (index_object != nullptr) return relation->set_property(prop::fk_index, opf::reference_property(index_object));
    opf::object* current = index(relation);
    if (current == nullptr) return true;
    if (referenceOf(current, prop::index_key) == relation && !keys::NBXIndex::generatedByKeyConstraint(current) &&
        !current->delete_property(prop::index_key))
        return false;
    return relation->delete_property(prop::fk_index);
}

bool NBXRelation::createInitialIndex(opf::object* relation, opf::object* owner, opf::object* index_object) {
    if (relation == nullptr) return false;
    if (owner == nullptr) owner = relation->owner();
    if (!mayOwnFKIndex(owner)) return false;
    if (index_object == nullptr) index_object = opf::framework::instance().create_object(meta_type::index, owner);
    if (index_object == nullptr || !setIndex(relation, index_object)) return false;
    // The naming hooks gave the new index its automatic name when it was made.
    return index_object->set_property(prop::auto_generated_by_key, opf::bool_property(true));
}

bool NBXRelation::deleteGeneratedIndex(opf::object* relation) {
    opf::object* current = index(relation);
    if (current == nullptr || !opf::value_of<bool>(*current, prop::auto_generated_by_key, false) ||
        current->state() != opf::state_normal)
        return true;
    // An index generated for a key constraint implements that key: it stays.
    const opf::object* implemented = referenceOf(current, prop::index_key);
    if (implemented != nullptr && implemented != relation) return true;
    if (current->has_local_property(prop::index_key) && !current->delete_property(prop::index_key)) return false;
    return opf::framework::instance().delete_object(current);
}

namespace fk_index {

bool addMember(opf::object* relation, opf::object* column) {
    opf::object* index_object = NBXRelation::index(relation);
    if (index_object == nullptr || column == nullptr || keys::NBXIndex::usesColumn(index_object, column) != nullptr)
        return true;
    opf::object* member = nullptr;
    if (!withMarker(relation, prop::originated_add_column, [&] {
            member = keys::NBXIndex::addColumn(index_object, column);
            return member != nullptr;
        }))
        return false;
    return placeAtItsPair(relation, index_object, member, column);
}

bool removeMember(opf::object* relation, opf::object* column) {
    opf::object* index_object = NBXRelation::index(relation);
    if (index_object == nullptr || index_object->state() != opf::state_normal) return true;
    // A member already on its way out goes with its own deletion.
    const opf::object* member = keys::NBXIndex::usesColumn(index_object, column);
    if (member == nullptr || member->state() != opf::state_normal) return true;
    return withMarker(relation, prop::originated_remove_column,
                      [&] { return keys::NBXIndex::removeIndexColumn(index_object, column); });
}

}  // namespace fk_index

}  // namespace nbx::relations
