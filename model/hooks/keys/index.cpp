// The hooks of indexes (11): following the implemented key's columns and
// order, refusing member changes that only the key may make, the derived
// name, Generate, CLUSTERED and designator reads, the filter expression and
// validation.

#include "hooks/keys/index.h"

#include <memory>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/index_partitions.h"
#include "hooks/keys/index_rules.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/keys/observation.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/auto_naming.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

namespace {

using key_index::isNormal;

// The boxes the host shows for a member change the relation owns, and for
// the question whether to delete the key of a generated index.
constexpr auto member_owned_by_relation_box = static_cast<NBXException::ExceptionMsgBoxType>(4);
constexpr auto delete_key_instead_box = static_cast<NBXException::ExceptionMsgBoxType>(3);
constexpr std::int32_t answer_yes = 1;

bool isKeyConstraintKey(const opf::object* key) { return key != nullptr && key->type() == meta_type::key_constraint; }
bool isRelationKey(const opf::object* key) { return key != nullptr && key->type() == meta_type::relation; }

NBXModel::MODEL_STATE modelState(const opf::object* o) {
    return o->model() != nullptr ? NBXModel::modelState(o->model()) : NBXModel::Normal;
}

bool holds(const opf::object* o, std::uint32_t guard) { return NBXObject::boolProp(o, guard, false); }

opf::object* expressionChild(const opf::object* o) {
    return o->num_children_of_type(meta_type::table_based_expression) != 0
               ? o->child_at(meta_type::table_based_expression, 0)
               : nullptr;
}

bool requiresKeyOrder(const opf::object* index) {
    return NBXDatabase::requiresIndexColumnsToBeInSameOrderAsKey(NBXObject::databaseType(index));
}

// The key's own order of the columns the members must follow: the key
// constraint's columns, or the relation's child columns.
void keyColumns(const opf::object* key, std::vector<opf::object*>& out) {
    if (isKeyConstraintKey(key)) {
        NBXKeyConstraint::columns(key, out);
    } else if (isRelationKey(key)) {
        relations::NBXTableOrViewRelation::childColumns(key, out);
    }
}

bool resyncMemberOrder(opf::object* index) {
    opf::object* key = NBXIndex::keyConstraint(index);
    if (!isNormal(index) || !isNormal(key)) return true;
    if (isKeyConstraintKey(key)) return key_index::syncIndexMemberOrder(key);
    if (!isRelationKey(key) || NBXKeyConstraint::index(key) == nullptr) return true;
    std::vector<opf::object*> child_columns;
    relations::NBXTableOrViewRelation::childColumns(key, child_columns);
    if (!key->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
    if (!NBXIndex::orderMembersByColumns(NBXKeyConstraint::index(key), child_columns)) return false;
    return key->delete_property(prop::originated_column_order_change);
}

bool keySet(opf::object* index) {
    if (!NBXAutoNaming::MacroProcessing::updateIndexNameOnKeyChange(index)) return false;
    const opf::object* key = NBXIndex::keyConstraint(index);
    std::vector<opf::object*> columns;
    keyColumns(key, columns);
    const bool in_order = key != nullptr && NBXIndex::membersFollowColumnOrder(index, columns);
    if (in_order) {
        if (!index->delete_property(prop::dont_sync_key_member_order)) return false;
    } else if (!requiresKeyOrder(index) &&
               !index->set_property(prop::dont_sync_key_member_order, opf::bool_property(true))) {
        return false;
    }
    if (isNormal(index) && NBXIndex::generatedByKeyConstraint(index)) return index->delete_property(prop::name);
    return true;
}

bool generatedByKeySet(opf::object* index, const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    if (flag == nullptr || !flag->value()) return true;
    if (!index->delete_property(prop::name)) return false;
    if (isRelationKey(NBXIndex::keyConstraint(index))) return true;
    return NBXObject::setPropertyIfDifferent(index, prop::unique, opf::bool_property(true));
}

bool filterExpressionSet(opf::object* index, const opf::abstract_property* value) {
    if (!index->has_local_property(prop::where_filter_expression)) return true;
    if (!index->delete_property(prop::where_filter_expression)) return false;
    return value == nullptr || index->refresh_property(prop::where_filter_expression, value, nullptr);
}

// A member of an FK index belongs to the relation: only the relation itself,
// a merge, or a drag and drop or paste may add one.
bool memberMayBeAddedTo(const opf::object* index) {
    const opf::object* key = NBXIndex::keyConstraint(index);
    if (!isRelationKey(key) || holds(key, prop::originated_add_column)) return true;
    const NBXModel::MODEL_STATE state = modelState(index);
    if (state == NBXModel::Merging || state == NBXModel::DragDropOrPaste) return true;
    NBXException::showWarning("Attempting to add a column to index " + opf::object_full_path_name(index) +
                                  ":\n\nThe column can not be added since the index's membership is dependent on "
                                  "relation " +
                                  opf::object_full_path_name(key) + ".",
                              member_owned_by_relation_box);
    return false;
}

bool memberMayBeRemoved(opf::object* index, const opf::object* member) {
    if (!isNormal(index) || !isNormal(index->owner())) return true;
    opf::object* column = NBXIndexMember::column(member);
    if (column == nullptr) return true;
    // A member never outlives its column: whoever deletes the column takes
    // the member along, whatever key or relation the index serves.
    if (column->state() != opf::state_normal) return true;
    const opf::string_property empty;
    if (!column->refresh_property(prop::index_designator, &empty, &empty)) return false;
    opf::object* key = NBXIndex::keyConstraint(index);
    if (key == nullptr) return true;
    if (holds(key, prop::originated_remove_column)) return true;
    if (isRelationKey(key)) {
        NBXException::showWarning("Attempting to remove a column from index " + opf::object_full_path_name(index) +
                                      ":\n\nThe column can not be removed since the index's membership is dependent "
                                      "on relation " +
                                      opf::object_full_path_name(key) + ".",
                                  member_owned_by_relation_box);
        return false;
    }
    const bool used = NBXKeyConstraint::usesColumn(key, column);
    if (used && isNormal(column)) {
        if (!index->set_property(prop::originated_remove_column, opf::bool_property(true))) return false;
        if (!NBXKeyConstraint::removeColumn(key, column)) return false;
        if (!index->delete_property(prop::originated_remove_column)) return false;
    }
    if (used && !index->has_local_property(prop::name)) {
        const opf::string_property name(NBXObject::stringProp(index, prop::name));
        return index->refresh_property(prop::name, &name, &name);
    }
    return true;
}

// A member's column was set: the index's key constraint takes the column,
// and a unique SQL Server index makes it NOT NULL and no longer included.
bool memberColumnSet(opf::object* index, opf::object* member) {
    if (!stopObserving(index, member)) return false;
    opf::object* column = NBXIndexMember::column(member);
    if (column == nullptr) return true;
    opf::object* key = NBXIndex::keyConstraint(index);
    if (isKeyConstraintKey(key) && !NBXKeyConstraint::usesColumn(key, column) &&
        !NBXKeyConstraint::addColumn(key, column)) {
        return false;
    }
    if (!NBXObject::isSQLServer(index) || modelState(index) != NBXModel::Normal) return true;
    if (NBXObject::boolProp(index, prop::unique, false) &&
        !NBXObject::setPropertyIfDifferent(column, prop::not_null, opf::bool_property(true))) {
        return false;
    }
    const std::uint32_t included = opf::vector_prop_object_position(index, column, prop::included_columns);
    if (included < opf::vector_prop_size(index, prop::included_columns) &&
        !index->delete_vecprop_element(prop::included_columns, included)) {
        return false;
    }
    return true;
}

// CLUSTERED without a value: in SQL Server (not Compact) a primary-key index
// is clustered unless another index of its table is.
bool clusteredByDefault(const opf::object* index, std::unique_ptr<opf::abstract_property>& value) {
    const std::uint32_t kind = NBXObject::databaseType(index);
    if (!NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return true;
    bool clustered = false;
    const opf::object* key = NBXIndex::keyConstraint(index);
    if (!NBXDatabaseSQLServer::isSQLServerCE(kind) && isKeyConstraintKey(key) &&
        NBXKeyConstraint::type(key) == NBXKeyConstraint::Primary) {
        clustered = true;
        const opf::object* owner = index->owner();
        const std::size_t count = owner != nullptr ? owner->num_children_of_type(meta_type::index) : 0;
        for (std::size_t i = 0; i < count && clustered; ++i) {
            const opf::object* other = owner->child_at(meta_type::index, static_cast<std::uint32_t>(i));
            if (other == index || !opf::defines_property(other, prop::clustered)) continue;
            clustered = !NBXObject::boolProp(other, prop::clustered, false);
        }
    }
    value = std::make_unique<opf::bool_property>(clustered);
    return true;
}

// A column without a datatype yet is incomplete, which the column's own
// checks report; the index does not judge it.
bool indexableHere(const opf::object* column) {
    return !column->has_property(prop::datatype) || columns::NBXTableOrViewColumn::canBeIndexMember(column);
}

bool membersFollowKey(const opf::object* index, const opf::object* key, std::string& report) {
    const bool synced = NBXIndex::syncMemberOrderWithKeyConstraint(index);
    if (requiresKeyOrder(index) && !synced) {
        report = "the database requires index columns in key order";
        return false;
    }
    std::vector<opf::object*> columns;
    keyColumns(key, columns);
    std::vector<opf::object*> members;
    NBXIndex::indexMembers(index, members);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const opf::object* column = NBXIndexMember::column(members[i]);
        if (column == nullptr) continue;
        if (isKeyConstraintKey(key) && !NBXKeyConstraint::usesColumn(key, column)) {
            report = "an index member's column is not in the index's key";
            return false;
        }
        if (synced && (i >= columns.size() || columns[i] != column)) {
            report = "an index member is not in key order";
            return false;
        }
    }
    return true;
}

}  // namespace

bool NBXIndex::ns_post_add_child::do_it(opf::object* index, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::index_member) return true;
    return startObserving(index, child);
}

bool NBXIndex::ns_pre_add_child::do_it(opf::object* index, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::index_member) return true;
    return memberMayBeAddedTo(index);
}

bool NBXIndex::ns_pre_remove_child::do_it(opf::object* index, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::index_member) return true;
    return memberMayBeRemoved(index, child);
}

bool NBXIndex::ns_update::do_it(opf::object* index, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what was done
    opf::object* changed = msg.object();
    if (changed != nullptr && changed == index->owner()) return index_partitions::tableChanged(index, msg);
    if (changed == nullptr || changed->type() != meta_type::index_member || changed->owner() != index) return true;
    if (msg.kind() == opf::message_kind::property_set) {
        const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
        if (set.property_id() == prop::member_column) return memberColumnSet(index, changed);
        return true;
    }
    if (msg.kind() == opf::message_kind::child_add) {
        const auto& added = dynamic_cast<const opf::child_add_message&>(msg);
        if (added.child() != nullptr && added.child()->type() == meta_type::table_based_expression) {
            return stopObserving(index, changed);
        }
    }
    return true;
}

bool NBXIndex::ns_post_set_child_order::do_it(opf::object* index, opf::object* child, std::uint32_t new_position,
                                              std::uint32_t old_position) {
    if (child == nullptr || child->type() != meta_type::index_member) return true;
    opf::object* key = keyConstraint(index);
    if (key == nullptr || !syncMemberOrderWithKeyConstraint(index) ||
        holds(key, prop::originated_column_order_change)) {
        return true;
    }
    if (!isKeyConstraintKey(key)) return true;
    const std::uint32_t size = opf::vector_prop_size(key, prop::key_columns);
    if (old_position >= size || new_position >= size) return true;
    if (!index->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
    if (!key->move_vecprop_element(prop::key_columns, old_position, new_position)) return false;
    return index->delete_property(prop::originated_column_order_change);
}

bool NBXIndex::ns_post_prop_set::do_it(opf::object* index, std::uint32_t property_id,
                                       const opf::abstract_property* new_value, const opf::shared_value&, opf::object*,
                                       opf::object*) {
    if (!index_rules::indexRuleTable().apply_rules(index, property_id)) return false;
    switch (property_id) {
    case prop::index_key: return keySet(index);
    case prop::auto_generated_by_key: return generatedByKeySet(index, new_value);
    case prop::dont_sync_key_member_order:
        if (NBXObject::boolProp(index, prop::dont_sync_key_member_order, false)) return true;
        return resyncMemberOrder(index);
    case prop::where_filter_expression: return filterExpressionSet(index, new_value);
    case prop::clustered: return index_rules::makeSoleClusteredIndex(index, NBXIndexDomain::isClustered(index));
    default: return index_partitions::partitioningSet(index, property_id);
    }
}

bool NBXIndex::ns_pre_prop_set::do_it(opf::object* index, std::uint32_t property_id,
                                      const opf::abstract_property* new_value, opf::object*) {
    if (property_id != prop::where_filter_expression) return true;
    opf::object* expression = expressionChild(index);
    if (expression == nullptr) {
        expression = opf::framework::instance().create_object(meta_type::table_based_expression, index);
        if (expression == nullptr) return false;
    }
    std::string text;
    if (new_value != nullptr) new_value->to_string(text);
    return expression->set_property(prop::sql_ddl, opf::string_property(text));
}

bool NBXIndex::ns_post_prop_delete::do_it(opf::object* index, std::uint32_t property_id, const opf::shared_value&,
                                          opf::object*) {
    if (!index_rules::indexRuleTable().apply_rules(index, property_id)) return false;
    switch (property_id) {
    case prop::dont_sync_key_member_order: return resyncMemberOrder(index);
    // The value the index reads now may still be clustered.
    case prop::clustered: return index_rules::makeSoleClusteredIndex(index, NBXIndexDomain::isClustered(index));
    default: return index_partitions::partitioningDeleted(index, property_id);
    }
}

bool NBXIndex::ns_obj_pre_delete::do_it(opf::object* index) {
    // Designators are derived; a refused refresh only leaves a stale text.
    const bool refreshed = refreshIndexDesignators(index);
    (void)refreshed;
    if (!index->has_local_property(prop::name)) {
        const opf::string_property name(NBXObject::stringProp(index, prop::name));
        if (!index->refresh_property(prop::name, nullptr, &name)) return false;
    }
    opf::object* key = keyConstraint(index);
    if (!isNormal(index->owner()) || !generatedByKeyConstraint(index) || !isNormal(key) || isRelationKey(key) ||
        NBXObject::isLogical(index)) {
        return true;
    }
    // A generated index goes only with its key: the user may delete the key instead.
    const std::string key_path = opf::object_full_path_name(key);
    NBXException::NBXMessageBoxException question(
        "Attempting to delete index " + opf::object_full_path_name(index) +
            ":\n\nThe index can not be deleted without first deleting the key constraint that generated it (" +
            key_path + ").  Would you like to delete the key constraint " + key_path + "?",
        delete_key_instead_box);
    const NBXException::handler ask = NBXException::exceptionHandler(NBXException::YesNoCancel);
    if (!ask || ask(question) != answer_yes) return false;
    return opf::framework::instance().delete_object(key);
}

// An index is read property by property through every rule it runs: only
// the reads this hook shapes reach it.
bool NBXIndex::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    switch (property_id) {
    case prop::name:
    case prop::generate:
    case prop::where_filter_expression:
    case prop::designator: return true;
    case prop::schema:
    case prop::dont_sync_key_member_order:
    case prop::clustered: return !value_found;
    default: return index_partitions::readsFromTable(property_id);
    }
}

bool NBXIndex::ns_post_prop_get::do_it(opf::object* index, std::uint32_t property_id,
                                       std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case prop::name: {
        if (index->has_local_property(prop::name)) return true;
        const opf::object* key = keyConstraint(index);
        if (key != nullptr) value = std::make_unique<opf::string_property>(NBXObject::stringProp(key, prop::name));
        return true;
    }
    case prop::schema:
        if (value == nullptr && index->owner() != nullptr) {
            if (opf::object* schema = NBXObject::referenceProp(index->owner(), prop::schema)) {
                value = std::make_unique<opf::reference_property>(schema);
            }
        }
        return true;
    case prop::generate: {
        if (index->has_local_property(prop::generate) || !generatedByKeyConstraint(index)) return true;
        const opf::object* key = keyConstraint(index);
        if (key != nullptr && !NBXObject::boolProp(key, prop::enable, false)) {
            value = std::make_unique<opf::bool_property>(false);
        }
        return true;
    }
    case prop::dont_sync_key_member_order:
        if (value == nullptr) value = std::make_unique<opf::bool_property>(false);
        return true;
    case prop::where_filter_expression: {
        const opf::object* expression = expressionChild(index);
        if (expression == nullptr) return false;
        value = std::make_unique<opf::string_property>(NBXObject::stringProp(expression, prop::sql_ddl));
        return true;
    }
    case prop::designator: value = std::make_unique<opf::string_property>(indexDesignator(index)); return true;
    case prop::clustered:
        if (value != nullptr) return true;
        return clusteredByDefault(index, value);
    default: index_partitions::readFromTable(index, property_id, value); return true;
    }
}

bool NBXIndex::ns_validate::do_it(opf::object* index, std::string& report) {
    if (index->has_local_property(prop::originated_column_order_change) ||
        index->has_local_property(prop::originated_remove_column)) {
        report = "an index guard property was left stored";
        return false;
    }
    const opf::object* table = NBXObject::tableDomainOwner(index);
    std::vector<opf::object*> members;
    indexMembers(index, members);
    for (const opf::object* member : members) {
        const opf::object* column = NBXIndexMember::column(member);
        if (column == nullptr) continue;
        if (!indexableHere(column) || NBXObject::tableDomainOwner(column) != table) {
            report = "an index member's column can not be indexed here";
            return false;
        }
    }
    const opf::object* key = keyConstraint(index);
    if (key != nullptr && !membersFollowKey(index, key, report)) return false;
    if (!index_partitions::followsTable(index, report)) return false;
    const opf::object* owner = index->owner();
    if (NBXObject::isSQLServer(index) && owner != nullptr && owner->type() == meta_type::view &&
        NBXObject::boolProp(index, prop::clustered, false) && !NBXObject::boolProp(index, prop::unique, false)) {
        report = "a clustered index on a view must be unique";
        return false;
    }
    return true;
}

}  // namespace nbx::keys
