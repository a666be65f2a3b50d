// Hooks of relations between tables: the FK index follows the relation (made
// with it, moved with it, replaced, reordered and deleted with it), and a
// composition cascades.

#include "hooks/relations/relation.h"

#include "hooks/keys/index.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

opf::object* relationReferencedBy(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

bool migratesNothing(const opf::object* relation) {
    return NBXTableOrViewRelationDomain::migrateOption(relation) == NBXTableOrViewRelationDomain::None;
}

// Fills a new FK index with the relation's FK columns and links it back.
bool fillFKIndex(opf::object* relation, opf::object* index) {
    const bool marked = !relation->has_local_property(prop::originated_add_column);
    if (marked && !relation->set_property(prop::originated_add_column, opf::bool_property(true))) return false;
    std::vector<opf::object*> columns;
    NBXTableOrViewRelation::childColumns(relation, columns);
    for (opf::object* column : columns) {
        if (keys::NBXIndex::usesColumn(index, column) == nullptr && keys::NBXIndex::addColumn(index, column) == nullptr)
            return false;
    }
    if (marked && !relation->delete_property(prop::originated_add_column)) return false;
    // An index that implements a key constraint keeps its link to the key.
    const opf::object* implemented = referenceOf(index, prop::index_key);
    if (implemented == relation || (implemented != nullptr && implemented->type() == meta_type::key_constraint))
        return true;
    return index->set_property(prop::index_key, opf::reference_property(relation));
}

// A composition deletes and updates its parts with the whole.
bool makeComposition(opf::object* relation) {
    return relation->set_property(prop::delete_rule, opf::int_property(NBXRelationBaseDomain::Cascade)) &&
           relation->set_property(prop::update_rule, opf::int_property(NBXRelationBaseDomain::Cascade)) &&
           relation->set_property(prop::is_aggregation, opf::bool_property(true));
}

}  // namespace

bool NBXRelation::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                         const opf::abstract_property* new_value, opf::object*) {
    if (property_id != prop::fk_index) return true;
    opf::object* next = relationReferencedBy(new_value);
    if (next != nullptr && migratesNothing(o)) return false;
    opf::object* current = index(o);
    if (current == nullptr || current == next) return true;
    // An index the relation leaves behind no longer points back at it.
    if (referenceOf(current, prop::index_key) == o && !keys::NBXIndex::generatedByKeyConstraint(current) &&
        !current->delete_property(prop::index_key))
        return false;
    return deleteGeneratedIndex(o);
}

// A reference pair moved: the FK index member of its column moves along,
// unless the index keeps its own order or the move came from the index.
bool NBXRelation::ns_post_set_child_order::do_it(opf::object* owner, opf::object* child, std::uint32_t new_position,
                                                 std::uint32_t) {
    if (child == nullptr || child->type() != meta_type::member) return true;
    opf::object* fk_index = index(owner);
    if (fk_index == nullptr || opf::value_of<bool>(*fk_index, prop::dont_sync_key_member_order, false) ||
        opf::value_of<bool>(*fk_index, prop::originated_column_order_change, false))
        return true;
    opf::object* member = keys::NBXIndex::usesColumn(fk_index, referenceOf(child, prop::child_column));
    if (member == nullptr || fk_index->child_position(member) == static_cast<std::int32_t>(new_position)) return true;
    const bool marked = !owner->has_local_property(prop::originated_column_order_change);
    if (marked && !owner->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
    if (!fk_index->set_child_order(member, new_position)) return false;
    return !marked || owner->delete_property(prop::originated_column_order_change);
}

bool NBXRelation::ns_validate::do_it(opf::object* o, std::string& report) {
    const opf::object* fk_index = index(o);
    if (fk_index == nullptr) return true;
    if (migratesNothing(o)) {
        report += "a relation that migrates nothing keeps an FK index";
        return false;
    }
    if (fk_index->owner() != o->owner()) {
        report += "an FK index that is not owned by the relation's child table";
        return false;
    }
    std::vector<opf::object*> columns;
    NBXTableOrViewRelation::childColumns(o, columns);
    for (const opf::object* column : columns) {
        if (keys::NBXIndex::usesColumn(fk_index, column) == nullptr) {
            report += "an FK index without a member for an FK column";
            return false;
        }
    }
    return true;
}

bool NBXRelation::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                          const opf::abstract_property* new_value, const opf::shared_value&,
                                          opf::object*, opf::object*) {
    if (property_id == prop::fk_index) {
        opf::object* fk_index = index(o);
        return fk_index == nullptr || fillFKIndex(o, fk_index);
    }
    if (property_id == prop::is_composition) {
        const auto* value = dynamic_cast<const opf::bool_property*>(new_value);
        return value == nullptr || !value->value() || makeComposition(o);
    }
    return true;
}

// A generated FK index goes with its relation; a refusal stops the deletion.
bool NBXRelation::ns_obj_pre_delete::do_it(opf::object* o) {
    const opf::object* owner = o->owner();
    if (owner == nullptr || owner->state() != opf::state_normal) return true;
    return deleteGeneratedIndex(o);
}

bool NBXRelation::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    return property_id != prop::fk_index || deleteGeneratedIndex(o);
}

// A new relation gets its FK index when the model asks for automatic FK
// indexes; merges, pastes and reverse engineering bring their own.
bool NBXRelation::ns_obj_create::do_it(opf::object* o) {
    if (o->model() == nullptr || NBXModel::modelState(o->model()) != NBXModel::Normal ||
        !NBXModel::autoCreateFKIndex(o->model()))
        return true;
    return createInitialIndex(o);
}

// The FK index moves to the new child table with the relation.
bool NBXRelation::ns_pre_set_owner::do_it(opf::object* o, opf::object* new_owner) {
    return index(o) == nullptr || createInitialIndex(o, new_owner);
}

}  // namespace nbx::relations
