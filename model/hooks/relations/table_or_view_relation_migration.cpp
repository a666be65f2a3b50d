// Foreign-key migration: the steps that keep a relation's reference pairs,
// the child table's FK columns and, for identifying relations, the child's
// primary key in step with the relation's parent key.

#include <string_view>
#include <unordered_set>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/columns/table_or_view_column_keys_internal.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_fk_index.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/auto_naming.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t migration_index_member_column = 62;

using columns::NBXTableOrViewColumn;

bool migrationIsColumnType(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::column || o->type() == meta_type::view_column ||
                            o->type() == meta_type::mview_column);
}

bool inNormalModelState(const opf::object* o) {
    return o->model() != nullptr && NBXModel::modelState(o->model()) == NBXModel::Normal;
}

opf::object* pairWhere(const opf::object* relation, std::uint32_t property_id, const opf::object* column) {
    if (relation == nullptr || column == nullptr) return nullptr;
    const std::size_t count = relation->num_children_of_type(meta_type::member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* pair = relation->child_at(meta_type::member, static_cast<std::uint32_t>(i));
        if (referenceOf(pair, property_id) == column) return pair;
    }
    return nullptr;
}

void pairColumns(const opf::object* relation, std::uint32_t property_id, std::vector<opf::object*>& out) {
    if (relation == nullptr) return;
    const std::size_t count = relation->num_children_of_type(meta_type::member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* column =
            referenceOf(relation->child_at(meta_type::member, static_cast<std::uint32_t>(i)), property_id);
        if (column != nullptr) out.push_back(column);
    }
}

// A reference pair for the parent column, with no child column yet.
opf::object* createReferencePair(opf::object* relation, opf::object* parent_column) {
    opf::object* pair = opf::framework::instance().create_object(meta_type::member, relation);
    if (pair == nullptr) return nullptr;
    return pair->set_property(prop::parent_column, opf::reference_property(parent_column)) ? pair : nullptr;
}

// The FK column for the parent column and its pair: the pair's own child
// column, the parent column itself in a recursive relation, a column of the
// child table with the parent column's name, or a new column.
opf::object* chooseFKColumn(opf::object* relation, opf::object* parent_column, opf::object* pair) {
    opf::object* parent_table = NBXRelationBase::parentTable(relation);
    if (parent_table == nullptr && migrationIsColumnType(parent_column))
        parent_table = NBXObject::ownerTable(parent_column);
    opf::object* child_table = NBXRelationBase::childTable(relation);
    if (child_table == nullptr) return nullptr;

    if (opf::object* existing = referenceOf(pair, prop::child_column)) {
        return NBXTableOrViewRelation::addChildColumnToRelation(relation, existing, parent_column, pair) ? existing
                                                                                                         : nullptr;
    }
    // In the normal state a new FK column is named from the model's FK
    // column macro; without one it takes the parent column's name by
    // inheritance.
    using Macros = NBXAutoNaming::MacroProcessing;
    std::string name = opf::object_name(parent_column);
    std::string macro;
    const bool use_macro = Macros::allowMacroProcessing(relation->model()) &&
                           Macros::macroByObjectType(relation->model(), Macros::FKColumn, macro) && !macro.empty();
    bool expanded = false;
    if (use_macro) {
        std::string text = macro;
        expanded = Macros::generateFKColumnName(relation, text, opf::object_name(child_table),
                                                parent_table != nullptr ? opf::object_name(parent_table) : "", name);
        if (expanded) name = text;
    }
    bool take_parent_name = false;
    opf::object* column = nullptr;
    opf::object* same_named =
        use_macro && !expanded ? nullptr : NBXTableOrViewRelation::sameNamedChildColumn(child_table, name);
    if (!use_macro && parent_table == child_table) {
        column = parent_column;
    } else if (same_named != nullptr) {
        column = same_named;
        if (!parent_column->inherits_from(same_named, true)) {
            const bool reverse_engineering = NBXModel::modelState(relation->model()) == NBXModel::ReverseEngineering;
            const opf::object* own_type = referenceOf(same_named, prop::datatype);
            const bool keeps_own_type = reverse_engineering && own_type != referenceOf(parent_column, prop::datatype);
            if (!keeps_own_type && same_named->has_local_property(prop::datatype) &&
                !same_named->delete_property(prop::datatype))
                return nullptr;
            take_parent_name = !use_macro;
        }
    } else {
        column = tables::NBXTable::createFKColumn(child_table);
        if (column == nullptr) return nullptr;
        if (!parent_column->inherits_from(column, true)) {
            if (use_macro && !Macros::setFKColumnNameFromMacro(column, parent_column, macro)) return nullptr;
            take_parent_name = !use_macro;
        }
    }
    if (!NBXTableOrViewRelation::addChildColumnToRelation(relation, column, parent_column, pair)) return nullptr;
    if (take_parent_name && column->has_local_property(prop::name) && !column->delete_property(prop::name))
        return nullptr;
    return column;
}

}  // namespace

bool NBXTableOrViewRelation::isTableOrViewRelation(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::relation || o->type() == meta_type::view_relation);
}

opf::object* NBXTableOrViewRelation::parentKey(const opf::object* relation) {
    if (relation == nullptr) return nullptr;
    return NBXTableOrViewRelationDomain::migrateOption(relation) == NBXTableOrViewRelationDomain::Index
               ? referenceOf(relation, prop::parent_index)
               : referenceOf(relation, prop::parent_key);
}

bool NBXTableOrViewRelation::setParentKey(opf::object* relation, opf::object* key) {
    if (relation == nullptr || key == nullptr) return false;
    const std::uint32_t id = key->type() == meta_type::index ? prop::parent_index : prop::parent_key;
    return relation->set_property(id, opf::reference_property(key));
}

std::vector<opf::object*> NBXTableOrViewRelation::parentKeyColumns(const opf::object* relation) {
    const opf::object* key = parentKey(relation);
    if (key == nullptr) return {};
    if (key->type() != meta_type::index) {
        std::vector<opf::object*> columns;
        keys::NBXKeyConstraint::columns(key, columns);
        return columns;
    }
    std::vector<opf::object*> columns;
    const std::size_t count = key->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* column = referenceOf(key->child_at(meta_type::index_member, static_cast<std::uint32_t>(i)),
                                          migration_index_member_column);
        if (column != nullptr) columns.push_back(column);
    }
    return columns;
}

void NBXTableOrViewRelation::referencePairs(const opf::object* relation, std::vector<opf::object*>& out) {
    if (relation != nullptr) opf::children_by_type(relation, out, meta_type::member);
}

void NBXTableOrViewRelation::childColumns(const opf::object* relation, std::vector<opf::object*>& out) {
    pairColumns(relation, prop::child_column, out);
}

void NBXTableOrViewRelation::parentColumns(const opf::object* relation, std::vector<opf::object*>& out) {
    pairColumns(relation, prop::parent_column, out);
}

opf::object* NBXTableOrViewRelation::referencePairFromParentColumn(const opf::object* relation,
                                                                   const opf::object* parent_column) {
    return pairWhere(relation, prop::parent_column, parent_column);
}

opf::object* NBXTableOrViewRelation::referencePairFromChildColumn(const opf::object* relation,
                                                                  const opf::object* child_column) {
    return pairWhere(relation, prop::child_column, child_column);
}

opf::object* NBXTableOrViewRelation::childColumnFromParentColumn(const opf::object* relation,
                                                                 const opf::object* parent_column) {
    return referenceOf(referencePairFromParentColumn(relation, parent_column), prop::child_column);
}

opf::object* NBXTableOrViewRelation::parentColumnFromChildColumn(const opf::object* relation,
                                                                 const opf::object* child_column) {
    return referenceOf(referencePairFromChildColumn(relation, child_column), prop::parent_column);
}

opf::object* NBXTableOrViewRelation::sameNamedChildColumn(const opf::object* child_table, const std::string& name,
                                                          const opf::object* excluded) {
    opf::object* first = tables::NBXTableBase::column(child_table, name, excluded, true);
    if (first == nullptr || first->state() == opf::state_normal) return first;
    // Past one being deleted (seldom): the same name rule, the name before
    // any dot and without its quotes, over the live columns.
    std::string_view wanted = std::string_view(name).substr(0, name.find('.'));
    if (wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"')
        wanted = wanted.substr(1, wanted.size() - 2);
    std::vector<opf::object*> columns;
    tables::NBXTableBase::columns(child_table, columns);
    for (opf::object* column : columns)
        if (column != excluded && column->state() == opf::state_normal &&
            opf::equals_no_case(opf::object_name(column), wanted))
            return column;
    return nullptr;
}

bool NBXTableOrViewRelation::addParentKeyColumn(opf::object* relation, opf::object* parent_column) {
    if (relation == nullptr || parent_column == nullptr) return false;
    // The steps below make the pair and the FK column, name the column, make
    // it take the parent column as template and put it in the child's key;
    // the rules each step runs ask the model's database kind and the
    // built-in types behind the datatypes over and over, which none of the
    // steps changes, so one run of rules spans them all (what a run keeps of
    // the columns' own values lasts only while the model does not change).
    const NBXPropertyDependency::rule_run one_run;
    opf::object* pair = referencePairFromParentColumn(relation, parent_column);
    if (relation->type() == meta_type::view_relation) {
        // A view relation pairs columns but makes no FK column.
        return pair != nullptr || createReferencePair(relation, parent_column) != nullptr;
    }
    if (pair == nullptr) pair = createReferencePair(relation, parent_column);
    if (pair == nullptr) return false;
    return chooseFKColumn(relation, parent_column, pair) != nullptr;
}

opf::object* NBXTableOrViewRelation::addParentChildRefPair(opf::object* relation, opf::object* parent_column,
                                                           opf::object* child_column) {
    if (relation == nullptr || parent_column == nullptr) return nullptr;
    const bool marked = child_column != nullptr && !child_column->has_local_property(prop::temp_parent_column);
    if (marked && !child_column->set_property(prop::temp_parent_column, opf::reference_property(parent_column)))
        return nullptr;
    opf::object* pair = createReferencePair(relation, parent_column);
    if (pair != nullptr && child_column != nullptr &&
        !pair->set_property(prop::child_column, opf::reference_property(child_column)))
        pair = nullptr;
    if (marked && !child_column->delete_property(prop::temp_parent_column)) return nullptr;
    return pair;
}

bool NBXTableOrViewRelation::addChildColumnToRelation(opf::object* relation, opf::object* child_column,
                                                      opf::object* parent_column, opf::object* pair) {
    if (relation == nullptr || child_column == nullptr) return false;
    if (pair == nullptr) pair = referencePairFromParentColumn(relation, parent_column);
    if (pair == nullptr) return false;
    if (referenceOf(pair, prop::child_column) != child_column &&
        !pair->set_property(prop::child_column, opf::reference_property(child_column)))
        return false;
    // The pair's own hook lists the relation with the column as the column
    // becomes its child: a column's list is short, and asking it whether it
    // holds the relation costs less than asking the relation who refers to it.
    if (!referencesContain(child_column, prop::column_relations, relation) &&
        !appendReferenceOnce(child_column, prop::column_relations, relation))
        return false;
    if (!inNormalModelState(relation)) return true;
    if (NBXRelationBaseDomain::identifying(relation)) return addColumnToChildPrimaryKey(relation, child_column);
    return true;
}

bool NBXTableOrViewRelation::addColumnToChildPrimaryKey(opf::object* relation, opf::object* child_column) {
    opf::object* child_table = NBXRelationBase::childTable(relation);
    if (child_table == nullptr) return false;
    opf::object* key = referenceOf(child_table, prop::primary_key);
    if (key == nullptr) key = tables::NBXTableOrViewDomain::createPkConstraint(child_table);
    if (key == nullptr) return false;
    return keys::NBXKeyConstraint::addColumn(key, child_column);
}

bool NBXTableOrViewRelation::removeParentColumn(opf::object* relation, opf::object* parent_column) {
    opf::object* pair = referencePairFromParentColumn(relation, parent_column);
    if (pair == nullptr || pair->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(pair);
}

bool NBXTableOrViewRelation::removeChildColumn(opf::object* relation, opf::object* child_column, opf::object* pair,
                                               opf::object* parent_column) {
    if (relation == nullptr || child_column == nullptr) return true;
    if (child_column->state() == opf::state_being_deleted) return true;
    if (relation->type() == meta_type::relation && !fk_index::removeMember(relation, child_column)) return false;
    if (child_column->state() == opf::state_normal &&
        referencesContain(child_column, prop::column_relations, relation)) {
        const bool was_fk = NBXTableOrViewColumn::isFK(child_column);
        if (!NBXTableOrViewColumn::removeChildColumnRelation(child_column, relation)) return false;
        if (relation->type() == meta_type::relation && was_fk && child_column != parent_column &&
            columns::lineage::migrationCount(child_column) == 0) {
            if (NBXRelation::autoDeleteFKs() && !NBXDeepInh::isDeepInhDependent(child_column)) {
                if (!relation->set_property(prop::originated_remove_column, opf::bool_property(true))) return false;
                if (child_column->state() == opf::state_normal &&
                    !opf::framework::instance().delete_object(child_column))
                    return false;
                if (!relation->delete_property(prop::originated_remove_column)) return false;
            } else if (child_column->inherits_from(parent_column, false) &&
                       !columns::lineage::detachFromParentColumn(child_column, parent_column,
                                                                 opf::object_name(child_column)))
                return false;
        }
    }
    if (pair != nullptr && pair->state() == opf::state_normal && pair->has_local_property(prop::child_column))
        return pair->delete_property(prop::child_column);
    return true;
}

bool NBXTableOrViewRelation::removeAllReferencePairs(opf::object* relation) {
    if (relation == nullptr) return false;
    while (relation->num_children_of_type(meta_type::member) != 0) {
        opf::object* pair = relation->child_at(meta_type::member, 0);
        if (pair == nullptr || pair->state() != opf::state_normal) return true;
        if (!opf::framework::instance().delete_object(pair)) return false;
    }
    return true;
}

bool NBXTableOrViewRelation::rebuildFromParentKey(opf::object* relation) {
    opf::object* key = parentKey(relation);
    if (key == nullptr) return removeAllReferencePairs(relation);
    const std::vector<opf::object*> key_columns = parentKeyColumns(relation);
    const std::unordered_set<const opf::object*> in_key(key_columns.begin(), key_columns.end());

    std::vector<opf::object*> pairs;
    referencePairs(relation, pairs);
    for (opf::object* pair : pairs) {
        if (in_key.count(referenceOf(pair, prop::parent_column)) != 0 || pair->state() != opf::state_normal) continue;
        if (!opf::framework::instance().delete_object(pair)) return false;
    }
    for (opf::object* column : key_columns) {
        if (!addParentKeyColumn(relation, column)) return false;
    }
    if (!key->is_attached(relation) && !key->add_observer(relation)) return false;
    if (NBXRelationBase::parentTable(relation) == nullptr) return true;
    if (relation->has_local_property(prop::dont_sync_key_member_order))
        return relation->delete_property(prop::dont_sync_key_member_order);
    return reorderReferencePairs(relation);
}

bool NBXTableOrViewRelation::reorderReferencePairs(opf::object* relation) {
    std::uint32_t position = 0;
    for (const opf::object* column : parentKeyColumns(relation)) {
        opf::object* pair = referencePairFromParentColumn(relation, column);
        if (pair == nullptr) continue;
        if (relation->child_position(pair) != static_cast<std::int32_t>(position) &&
            !relation->set_child_order(pair, position))
            return false;
        ++position;
    }
    return true;
}

bool NBXTableOrViewRelation::syncReferencePairOrderWithKeyConstraint(const opf::object* relation) {
    return relation == nullptr || !opf::value_of<bool>(*relation, prop::dont_sync_key_member_order, false);
}

}  // namespace nbx::relations
