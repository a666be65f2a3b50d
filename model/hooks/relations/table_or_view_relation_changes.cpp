// Changes of a relation itself: its parent table, type, parent optionality
// and migrate option, and the test that refuses a cycle of identifying
// relations.

#include <unordered_map>
#include <unordered_set>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_drawables.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

using columns::NBXTableOrViewColumn;

bool deleteIfLocal(opf::object* o, std::uint32_t property_id) {
    return !o->has_local_property(property_id) || o->delete_property(property_id);
}

std::vector<opf::object*> childColumnsOf(const opf::object* relation) {
    std::vector<opf::object*> columns;
    NBXTableOrViewRelation::childColumns(relation, columns);
    return columns;
}

}  // namespace

bool NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(
    const opf::object* parent, const opf::object* child, std::vector<opf::object*>* path) {
    if (parent == nullptr || child == nullptr) return false;
    if (parent == child) {
        if (path != nullptr) path->push_back(const_cast<opf::object*>(child));
        return true;
    }
    // Walk down the identifying relations from the child; each table is
    // entered once, and the walk keeps its own stack instead of recursing.
    std::unordered_map<const opf::object*, const opf::object*> reached_from{{child, nullptr}};
    std::vector<const opf::object*> pending{child};
    while (!pending.empty()) {
        const opf::object* table = pending.back();
        pending.pop_back();
        for (const opf::object* relation : references(table, prop::parent_to_relations)) {
            if (relation->type() != meta_type::relation || !NBXRelationBaseDomain::identifying(relation)) continue;
            const opf::object* next = NBXRelationBase::childTable(relation);
            if (next == nullptr || next == table) continue;
            if (next == parent) {
                if (path != nullptr) {
                    path->push_back(const_cast<opf::object*>(parent));
                    for (const opf::object* step = table; step != nullptr && step != child; step = reached_from[step])
                        path->push_back(const_cast<opf::object*>(step));
                }
                return true;
            }
            if (reached_from.emplace(next, table).second) pending.push_back(next);
        }
    }
    return false;
}

bool NBXTableOrViewRelation::checkIdentifyingCycle(opf::object* parent, opf::object* child, bool identifying) {
    if (parent != nullptr && parent->type() == meta_type::category) parent = parent->owner();
    if (!identifying) return true;
    std::vector<opf::object*> path;
    if (!identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(parent, child, &path)) return true;
    if (const NBXException::handler tell = NBXException::exceptionHandler(NBXException::RelIllegalCycle)) {
        NBXException::NBXRelIllegalCycleException data(parent, child, path);
        (void)tell(data);  // the host only shows the cycle; the change is refused either way
    }
    return false;
}

bool NBXTableOrViewRelation::prepareParentTableChange(opf::object* relation, opf::object* new_parent) {
    if (!checkIdentifyingCycle(new_parent, NBXRelationBase::childTable(relation),
                               NBXRelationBaseDomain::identifying(relation)))
        return false;
    opf::object* old_parent = NBXRelationBase::parentTable(relation, true);
    if (old_parent == nullptr || old_parent == new_parent) return true;
    // The pairs of the old parent's key go; a refusal here is met again when
    // the new parent key is set.
    (void)removeAllReferencePairs(relation);
    // The drawables stay where the subset shows both new ends: they would be
    // drawn there again after the change, which keeps them where they were.
    return NBXRelationBase::removeFromParent(NBXRelationBase::parentTable(relation), relation) &&
           drawables::removeRelationDrawablesFromModelSubsets(relation->model(), relation,
                                                              NBXRelationBase::childTable(relation), new_parent);
}

bool NBXTableOrViewRelation::onParentTableChanged(opf::object* relation) {
    opf::object* parent = NBXRelationBase::parentTable(relation);
    if (NBXRelationBase::isRecursive(relation) && NBXRelationBaseDomain::identifying(relation) &&
        !NBXRelationBaseDomain::setType(relation, NBXRelationBaseDomain::NonIdentifying))
        return false;
    const opf::object* key = parentKey(relation);
    if (key != nullptr && key->owner() != parent) {
        if (!deleteIfLocal(relation, prop::parent_key) || !deleteIfLocal(relation, prop::parent_index)) return false;
    }
    return applyMigrateOption(relation);
}

bool NBXTableOrViewRelation::applyMigrateOption(opf::object* relation) {
    if (relation->state() != opf::state_normal) return true;
    const bool has_parent = NBXRelationBase::parentTable(relation) != nullptr;
    switch (NBXTableOrViewRelationDomain::migrateOption(relation)) {
    case NBXTableOrViewRelationDomain::Key:
        if (!has_parent) return true;
        if (parentKey(relation) == nullptr && !removeAllReferencePairs(relation)) return false;
        return deleteIfLocal(relation, prop::parent_index);
    case NBXTableOrViewRelationDomain::Index:
        if (!has_parent) return true;
        if (parentKey(relation) == nullptr && !removeAllReferencePairs(relation)) return false;
        return deleteIfLocal(relation, prop::parent_key);
    case NBXTableOrViewRelationDomain::None:
        if (relation->type() == meta_type::relation) {
            opf::object* fk_index = referenceOf(relation, prop::fk_index);
            if (fk_index != nullptr && fk_index->state() == opf::state_normal &&
                !opf::framework::instance().delete_object(fk_index))
                return false;
        }
        if (!removeAllReferencePairs(relation)) return false;
        return deleteIfLocal(relation, prop::parent_key) && deleteIfLocal(relation, prop::parent_index);
    default:
        if (parentKey(relation) != nullptr && !removeAllReferencePairs(relation)) return false;
        return deleteIfLocal(relation, prop::parent_key) && deleteIfLocal(relation, prop::parent_index);
    }
}

bool NBXTableOrViewRelation::onIdentifyingChanged(opf::object* relation, bool identifying) {
    if (!opf::defines_property(relation, prop::migrate_option) &&
        !NBXTableOrViewRelationDomain::setMigrateOption(relation, NBXTableOrViewRelationDomain::Key))
        return false;
    if (identifying) {
        const bool mandatory = opf::defines_property(relation, prop::parent_optionality) &&
                               !NBXRelationBaseDomain::parentIsOptional(relation);
        if (!mandatory && !NBXRelationBaseDomain::setParentOptionality(relation, NBXRelationBaseDomain::Mandatory))
            return false;
        for (opf::object* column : childColumnsOf(relation)) {
            if (!addColumnToChildPrimaryKey(relation, column)) return false;
        }
        return true;
    }
    if (!NBXRelation::autoRemoveFKsFromPK() || NBXModel::modelState(relation->model()) != NBXModel::Normal) return true;
    opf::object* key = referenceOf(NBXRelationBase::childTable(relation), prop::primary_key);
    if (key == nullptr) return true;
    for (opf::object* column : childColumnsOf(relation)) {
        // A column another identifying relation migrates stays in the key.
        if (NBXTableOrViewColumn::idRelation(column) != nullptr) continue;
        if (!keys::NBXKeyConstraint::removeColumn(key, column)) return false;
    }
    return true;
}

bool NBXTableOrViewRelation::onParentOptionalityChanged(opf::object* relation, bool mandatory) {
    for (opf::object* column : childColumnsOf(relation)) {
        const bool not_null = opf::value_of<bool>(*column, prop::not_null, false);
        if (mandatory) {
            if (!not_null && !column->set_property(prop::not_null, opf::bool_property(true))) return false;
        } else if (NBXRelation::autoSetFKsToNull() && not_null && !NBXTableOrViewColumn::mustBeNotNull(column)) {
            if (!column->set_property(prop::not_null, opf::bool_property(false))) return false;
        }
    }
    return true;
}

}  // namespace nbx::relations
