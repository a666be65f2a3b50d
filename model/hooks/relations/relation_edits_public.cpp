// The relation pages' door to the relation rules: each call is the rule's
// own step, so that a page never repeats what migration does.

#include "hooks/columns/base_constraint.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/relations/ref_relation.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/relation_edits.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using relations::NBXRelation;
using relations::NBXRelationBase;
using relations::NBXRelationBaseDomain;
using relations::NBXTableOrViewRelation;
using relations::NBXTableOrViewRelationDomain;
namespace rprop = relations::prop;

opf::object* referenceOf(const opf::object* o, std::uint32_t property) {
    return o != nullptr ? opf::value_of<opf::object*>(*o, property, nullptr) : nullptr;
}

bool deleteIfLocal(opf::object* o, std::uint32_t property) {
    return !o->has_local_property(property) || o->delete_property(property);
}

}  // namespace

bool NBXRelationEdits::isTableOrViewRelationKind(const opf::object* o) {
    return o != nullptr && NBXTableOrViewRelationDomain::isTableOrViewRelationDomain(o);
}

bool NBXRelationEdits::isRefRelation(const opf::object* o) { return relations::NBXRefRelation::isRefRelation(o); }

bool NBXRelationEdits::isRelationKind(const opf::object* o) { return isTableOrViewRelationKind(o) || isRefRelation(o); }

bool NBXRelationEdits::isViewRelationKind(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::view_relation || o->type() == meta_type::view_relation_template);
}

bool NBXRelationEdits::isTemplate(const opf::object* o) { return columns::NBXDomain::isDomain(o); }

opf::object* NBXRelationEdits::parentTable(const opf::object* relation) {
    return NBXRelationBase::parentTable(relation);
}

opf::object* NBXRelationEdits::childTable(const opf::object* relation) { return NBXRelationBase::childTable(relation); }

bool NBXRelationEdits::setParentTable(opf::object* relation, opf::object* table) {
    if (relation == nullptr) return false;
    if (table == nullptr) return deleteIfLocal(relation, rprop::parent_table);
    if (!NBXRelationBase::setParentTable(relation, table)) return false;
    if (!isTableOrViewRelationKind(relation) || migrateOption(relation) != migrateKey) return true;
    opf::object* key = primaryKey(table);
    if (key == nullptr || key == parentKey(relation)) return true;
    return NBXTableOrViewRelation::setParentKey(relation, key);
}

bool NBXRelationEdits::changeChildTable(opf::object* relation, opf::object* table) {
    return relation != nullptr && table != nullptr && NBXRelationBase::changeChildTable(relation, table);
}

opf::object* NBXRelationEdits::refColumn(const opf::object* relation) {
    return relations::NBXRefRelation::refColumn(relation);
}

opf::object* NBXRelationEdits::primaryKey(const opf::object* table) {
    return table != nullptr ? tables::NBXTableOrViewDomain::pkConstraint(table) : nullptr;
}

std::int16_t NBXRelationEdits::migrateOption(const opf::object* relation) {
    return NBXTableOrViewRelationDomain::migrateOption(relation);
}

bool NBXRelationEdits::setMigrateOption(opf::object* relation, std::int16_t option) {
    if (relation == nullptr) return false;
    if (!NBXTableOrViewRelationDomain::setMigrateOption(relation, option)) return false;
    if (option != migrateKey || isTemplate(relation)) return true;
    opf::object* key = primaryKey(parentTable(relation));
    if (key == nullptr || key == parentKey(relation)) return true;
    return NBXTableOrViewRelation::setParentKey(relation, key);
}

opf::object* NBXRelationEdits::parentKey(const opf::object* relation) {
    return NBXTableOrViewRelation::parentKey(relation);
}

bool NBXRelationEdits::setParentKey(opf::object* relation, opf::object* key) {
    if (relation == nullptr) return false;
    const std::uint32_t property = migrateOption(relation) == migrateIndex ? rprop::parent_index : rprop::parent_key;
    if (key == nullptr) return deleteIfLocal(relation, property);
    return relation->set_property(property, opf::reference_property(key));
}

std::vector<opf::object*> NBXRelationEdits::referencePairs(const opf::object* relation) {
    std::vector<opf::object*> out;
    if (relation != nullptr) NBXTableOrViewRelation::referencePairs(relation, out);
    return out;
}

opf::object* NBXRelationEdits::pairParentColumn(const opf::object* pair) {
    return referenceOf(pair, rprop::parent_column);
}

opf::object* NBXRelationEdits::pairChildColumn(const opf::object* pair) {
    return referenceOf(pair, rprop::child_column);
}

opf::object* NBXRelationEdits::referencePairFromParentColumn(const opf::object* relation,
                                                             const opf::object* parentColumn) {
    return NBXTableOrViewRelation::referencePairFromParentColumn(relation, parentColumn);
}

opf::object* NBXRelationEdits::childColumnFromParentColumn(const opf::object* relation,
                                                           const opf::object* parentColumn) {
    return NBXTableOrViewRelation::childColumnFromParentColumn(relation, parentColumn);
}

std::vector<opf::object*> NBXRelationEdits::childColumns(const opf::object* relation) {
    std::vector<opf::object*> out;
    if (relation != nullptr) NBXTableOrViewRelation::childColumns(relation, out);
    return out;
}

std::vector<opf::object*> NBXRelationEdits::parentColumns(const opf::object* relation) {
    std::vector<opf::object*> out;
    if (relation != nullptr) NBXTableOrViewRelation::parentColumns(relation, out);
    return out;
}

bool NBXRelationEdits::isForeignKeyColumnOf(const opf::object* column, const opf::object* relation) {
    return column != nullptr && relation != nullptr && columns::NBXTableOrViewColumn::usesRelation(column, relation);
}

std::vector<opf::object*> NBXRelationEdits::columnsOf(const opf::object* table) {
    std::vector<opf::object*> out;
    if (table != nullptr) tables::NBXTableBase::columns(table, out);
    return out;
}

bool NBXRelationEdits::renameMigratedColumn(opf::object* relation, opf::object* pair, const std::string& newName) {
    opf::object* parent = pairParentColumn(pair);
    opf::object* child = pairChildColumn(pair);
    if (relation == nullptr || parent == nullptr || child == nullptr || newName.empty() ||
        !isForeignKeyColumnOf(child, relation))
        return false;
    return NBXRelation::renameRelationColumn(relation, parent, child, newName, opf::object_name(child), pair);
}

bool NBXRelationEdits::repairChildColumn(opf::object* relation, opf::object* pair, opf::object* newColumn) {
    if (relation == nullptr || pair == nullptr) return false;
    opf::object* parent = pairParentColumn(pair);
    opf::object* old = pairChildColumn(pair);
    if (newColumn == old) return true;
    if (relation->type() == meta_type::view_relation) {
        if (newColumn == nullptr)
            return old == nullptr || NBXTableOrViewRelation::removeChildColumn(relation, old, pair, parent);
        return NBXTableOrViewRelation::addChildColumnToRelation(relation, newColumn, parent, pair);
    }
    if (newColumn == nullptr || old == nullptr) return false;
    return NBXRelation::replaceChildColumn(relation, old, newColumn, pair);
}

bool NBXRelationEdits::addParentColumn(opf::object* relation, opf::object* parentColumn) {
    return relation != nullptr && parentColumn != nullptr &&
           NBXTableOrViewRelation::addParentKeyColumn(relation, parentColumn);
}

bool NBXRelationEdits::removeParentColumn(opf::object* relation, opf::object* parentColumn) {
    return relation != nullptr && parentColumn != nullptr &&
           NBXTableOrViewRelation::removeParentColumn(relation, parentColumn);
}

bool NBXRelationEdits::movePair(opf::object* relation, opf::object* pair, int step) {
    if (relation == nullptr || pair == nullptr) return false;
    const std::vector<opf::object*> pairs = referencePairs(relation);
    const std::int32_t at = relation->child_position(pair);
    if (at < 0) return false;
    const std::int64_t to = static_cast<std::int64_t>(at) + step;
    const std::int64_t first = relation->child_position(pairs.front());
    const std::int64_t last = relation->child_position(pairs.back());
    if (to < first || to > last) return false;
    return relation->set_child_order(pair, static_cast<std::uint32_t>(to));
}

bool NBXRelationEdits::orderFollowsKey(const opf::object* relation) {
    return NBXTableOrViewRelation::syncReferencePairOrderWithKeyConstraint(relation);
}

bool NBXRelationEdits::setOrderFollowsKey(opf::object* relation, bool follows) {
    if (relation == nullptr) return false;
    if (follows) return deleteIfLocal(relation, rprop::dont_sync_key_member_order);
    return relation->set_property(rprop::dont_sync_key_member_order, opf::bool_property(true));
}

opf::object* NBXRelationEdits::joinIndex(const opf::object* relation) {
    return relation != nullptr && relation->type() == meta_type::relation ? NBXRelation::index(relation) : nullptr;
}

std::vector<opf::object*> NBXRelationEdits::joinIndexCandidates(const opf::object* relation) {
    std::vector<opf::object*> out;
    opf::object* child = childTable(relation);
    if (child == nullptr || relation->type() != meta_type::relation) return out;
    const std::vector<opf::object*> fkColumns = childColumns(relation);
    for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(child->num_children_of_type(meta_type::index)); i < n;
         ++i) {
        opf::object* index = child->child_at(meta_type::index, i);
        const opf::object* owner = keys::NBXIndex::keyConstraint(index);
        if (owner == relation || (owner == nullptr && keys::NBXIndex::hasSameColumns(index, fkColumns)))
            out.push_back(index);
    }
    return out;
}

bool NBXRelationEdits::setJoinIndex(opf::object* relation, opf::object* index) {
    return relation != nullptr && relation->type() == meta_type::relation && NBXRelation::setIndex(relation, index);
}

bool NBXRelationEdits::createJoinIndex(opf::object* relation) {
    return relation != nullptr && relation->type() == meta_type::relation && NBXRelation::createInitialIndex(relation);
}

bool NBXRelationEdits::identifying(const opf::object* relation) { return NBXRelationBaseDomain::identifying(relation); }

bool NBXRelationEdits::identifyingWouldCloseCycle(const opf::object* relation) {
    if (relation == nullptr || isTemplate(relation)) return false;
    const opf::object* parent = parentTable(relation);
    const opf::object* child = childTable(relation);
    if (parent == nullptr || child == nullptr) return false;
    return NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(parent, child, nullptr);
}

bool NBXRelationEdits::setIdentifying(opf::object* relation, bool identifying) {
    return relation != nullptr && NBXRelationBaseDomain::setIdentifying(relation, identifying);
}

bool NBXRelationEdits::setParentOptionality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && NBXRelationBaseDomain::setParentOptionality(relation, value);
}

bool NBXRelationEdits::setChildOptionality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && NBXRelationBaseDomain::setChildOptionality(relation, value);
}

bool NBXRelationEdits::setChildCardinality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && NBXRelationBaseDomain::setChildCardinality(relation, value);
}

bool NBXRelationEdits::setParentCardinality(opf::object* relation, std::int16_t value) {
    return relation != nullptr && NBXRelationBaseDomain::setParentCardinality(relation, value);
}

std::int16_t NBXRelationEdits::childOptionality(const opf::object* relation) {
    return NBXRelationBaseDomain::childOptionality(relation);
}
std::int16_t NBXRelationEdits::parentOptionality(const opf::object* relation) {
    return NBXRelationBaseDomain::parentOptionality(relation);
}
std::int16_t NBXRelationEdits::childCardinality(const opf::object* relation) {
    return NBXRelationBaseDomain::childCardinality(relation);
}
std::int16_t NBXRelationEdits::parentCardinality(const opf::object* relation) {
    return NBXRelationBaseDomain::parentCardinality(relation);
}
bool NBXRelationEdits::notNull(const opf::object* relation) { return NBXRelationBaseDomain::notNull(relation); }
std::string NBXRelationEdits::childCardinalityNumber(const opf::object* relation) {
    return NBXRelationBaseDomain::childCardinalityNumber(relation);
}
std::string NBXRelationEdits::childCardinalityCondition(const opf::object* relation) {
    return NBXRelationBaseDomain::childCardinalityCondition(relation);
}
std::string NBXRelationEdits::parentCardinalityNumber(const opf::object* relation) {
    return NBXRelationBaseDomain::parentCardinalityNumber(relation);
}
std::string NBXRelationEdits::parentCardinalityCondition(const opf::object* relation) {
    return NBXRelationBaseDomain::parentCardinalityCondition(relation);
}
bool NBXRelationEdits::setChildCardinalityNumber(opf::object* relation, const std::string& value) {
    return relation != nullptr && NBXRelationBaseDomain::setChildCardinalityNumber(relation, value);
}
bool NBXRelationEdits::setChildCardinalityCondition(opf::object* relation, const std::string& value) {
    return relation != nullptr && NBXRelationBaseDomain::setChildCardinalityCondition(relation, value);
}
bool NBXRelationEdits::setParentCardinalityNumber(opf::object* relation, const std::string& value) {
    return relation != nullptr && NBXRelationBaseDomain::setParentCardinalityNumber(relation, value);
}
bool NBXRelationEdits::setParentCardinalityCondition(opf::object* relation, const std::string& value) {
    return relation != nullptr && NBXRelationBaseDomain::setParentCardinalityCondition(relation, value);
}
std::int32_t NBXRelationEdits::deleteRule(const opf::object* relation) {
    return NBXRelationBaseDomain::deleteRule(relation);
}
std::int32_t NBXRelationEdits::updateRule(const opf::object* relation) {
    return NBXRelationBaseDomain::updateRule(relation);
}
std::string NBXRelationEdits::parentToChildPhrase(const opf::object* relation) {
    return NBXRelationBaseDomain::parentToChildPhrase(relation);
}
std::string NBXRelationEdits::childToParentPhrase(const opf::object* relation) {
    return NBXRelationBaseDomain::childToParentPhrase(relation);
}

bool NBXRelationEdits::isEnabled(const opf::object* relation) {
    return columns::NBXBaseConstraint::isEnabled(relation);
}
bool NBXRelationEdits::isDeferrable(const opf::object* relation) {
    return columns::NBXBaseConstraint::isDeferrable(relation);
}

}  // namespace nbx
