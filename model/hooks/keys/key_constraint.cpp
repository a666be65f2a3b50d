// The hooks of key constraints (65): a key creates and keeps its index, makes
// its primary-key columns NOT NULL, keeps its table's primary-key reference
// and refuses the changes that would break a dependent table's primary key.

#include "hooks/keys/key_constraint.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "hooks/keys/index.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/keys/observation.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/auto_naming.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

namespace {

using key_index::isNormal;

// The box the host shows when a MySQL primary key is given another name.
constexpr auto refused_key_rename_box = static_cast<NBXException::ExceptionMsgBoxType>(19);
constexpr const char* mysql_primary_key_name = "PRIMARY";

std::string keyConstraintUpperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isPrimary(const opf::object* key) { return NBXKeyConstraint::type(key) == NBXKeyConstraint::Primary; }

bool isDB2(const opf::object* o) { return NBXObject::isDB2(o) || NBXObject::isDB2zOS(o); }

bool createsIndexUnder(const opf::object* owner) {
    if (owner == nullptr) return false;
    switch (owner->type()) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::table_template:
    case meta_type::materialized_view_template:
    case meta_type::internal_table:
    case meta_type::type_table: return true;
    default: return false;
    }
}

bool makeNotNull(opf::object* column) {
    return NBXObject::setPropertyIfDifferent(column, prop::not_null, opf::bool_property(true));
}

opf::object* referenced(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// The index's name reads as the key's; observers hear of its change.
bool refreshIndexName(opf::object* key, const std::string& new_name, const std::string& old_name) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr || index->has_local_property(prop::name)) return true;
    const opf::string_property now(new_name);
    const opf::string_property before(old_name);
    return index->refresh_property(prop::name, &now, &before);
}

// A generated index without a Generate of its own follows the key's Enable.
bool refreshIndexGenerate(opf::object* key, bool enabled) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr || index->has_local_property(prop::generate)) return true;
    const std::string name = NBXObject::stringProp(key, prop::name);
    if (!refreshIndexName(key, name, name)) return false;
    const opf::bool_property now(enabled);
    const opf::bool_property before(!enabled);
    return index->refresh_property(prop::generate, &now, &before);
}

bool enableValue(const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

bool refreshDesignatorsOfOwnerIndexes(const opf::object* key) {
    if (!key_index::ownedByTable(key)) return true;
    const opf::object* owner = key->owner();
    const std::size_t count = owner->num_children_of_type(meta_type::index);
    for (std::size_t i = 0; i < count; ++i) {
        if (!NBXIndex::refreshIndexDesignators(owner->child_at(meta_type::index, static_cast<std::uint32_t>(i)))) {
            return false;
        }
    }
    return true;
}

bool typeChanged(opf::object* key) {
    opf::object* table = NBXObject::tableDomainOwner(key);
    if (!NBXAutoNaming::MacroProcessing::updateKeyConstraintNameOnTypeChange(key, NBXKeyConstraint::type(key)))
        return false;
    if (isPrimary(key)) {
        if (table != nullptr && NBXObject::referenceProp(table, prop::primary_key) != key &&
            !table->set_property(prop::primary_key, opf::reference_property(key))) {
            return false;
        }
        std::vector<opf::object*> columns;
        NBXKeyConstraint::columns(key, columns);
        for (opf::object* column : columns) {
            if (!makeNotNull(column)) return false;
        }
        if (NBXObject::isMySQL(key) &&
            !NBXObject::setPropertyIfDifferent(key, prop::name, opf::string_property(mysql_primary_key_name))) {
            return false;
        }
    } else if (table != nullptr && NBXObject::referenceProp(table, prop::primary_key) == key &&
               !table->delete_property(prop::primary_key)) {
        return false;
    }
    // The designators the table's indexes show are derived; a refused
    // refresh only leaves an observer with a stale text.
    const bool refreshed = refreshDesignatorsOfOwnerIndexes(key);
    (void)refreshed;
    return true;
}

bool columnsSet(opf::object* key) {
    std::vector<opf::object*> columns;
    NBXKeyConstraint::columns(key, columns);
    if (!columns.empty() && !key_index::syncIndexWithKeyColumns(key)) return false;
    if (isPrimary(key)) {
        for (opf::object* column : columns) {
            if (!makeNotNull(column)) return false;
        }
    }
    const opf::object* table = NBXObject::ownerTable(key);
    if (table == nullptr || !object_rules::isTableBase(table->type())) return true;
    std::vector<opf::object*> relations;
    tables::NBXTableBase::childRelations(table, relations);
    for (opf::object* relation : relations) {
        if (relation->type() != meta_type::relation && relation->type() != meta_type::view_relation) continue;
        if (relations::NBXTableOrViewRelation::parentKey(relation) == key &&
            !relations::NBXTableOrViewRelation::rebuildFromParentKey(relation))
            return false;
    }
    return true;
}

// The key's index was replaced or removed: the old one lets go of the key
// and, when the key generated it, goes.
bool releaseIndex(opf::object* key, opf::object* old_index) {
    if (!NBXIndex::isIndex(old_index) || !isNormal(old_index)) return true;
    if (NBXIndex::keyConstraint(old_index) == key && !old_index->delete_property(prop::index_key)) return false;
    if (!NBXIndex::generatedByKeyConstraint(old_index)) return true;
    return opf::framework::instance().delete_object(old_index);
}

bool listsAColumnTwice(std::vector<opf::object*> columns) {
    std::sort(columns.begin(), columns.end());
    return std::adjacent_find(columns.begin(), columns.end()) != columns.end();
}

bool nameSet(opf::object* key, const opf::abstract_property* new_value, const opf::shared_value& old_value) {
    std::string new_name;
    if (new_value != nullptr) new_value->to_string(new_name);
    if (isPrimary(key) && NBXObject::isMySQL(key) && keyConstraintUpperCased(new_name) != mysql_primary_key_name) {
        NBXException::showWarning("Attempting to change Key Constraint " + opf::object_full_path_name(key) + " to " +
                                      keyConstraintUpperCased(new_name) +
                                      ":\n\nThis is not allowed since MySQL requires it to be " +
                                      mysql_primary_key_name + ".",
                                  refused_key_rename_box);
        return false;
    }
    std::string old_name;
    if (old_value) old_value->to_string(old_name);
    return refreshIndexName(key, new_name, old_name);
}

}  // namespace

bool NBXKeyConstraint::ns_obj_create::do_it(opf::object* key) {
    if (!createsIndexUnder(key->owner())) return true;
    return key_index::createKeyIndex(key, nullptr);
}

bool NBXKeyConstraint::ns_pre_prop_set::do_it(opf::object* key, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, opf::object*) {
    switch (property_id) {
    case prop::name: {
        std::string new_name;
        if (new_value != nullptr) new_value->to_string(new_name);
        return refreshIndexName(key, new_name, NBXObject::stringProp(key, prop::name));
    }
    case prop::enable: return refreshIndexGenerate(key, enableValue(new_value));
    case prop::key_type: {
        const auto* type = dynamic_cast<const opf::short_property*>(new_value);
        if (type != nullptr && type->value() == Primary) return true;
        return key_index::checkPrimaryKeyChange(key);
    }
    default: return true;
    }
}

bool NBXKeyConstraint::ns_post_prop_set::do_it(opf::object* key, std::uint32_t property_id,
                                               const opf::abstract_property* new_value,
                                               const opf::shared_value& old_value, opf::object*, opf::object*) {
    switch (property_id) {
    case prop::name: return nameSet(key, new_value, old_value);
    case prop::enable: return refreshIndexGenerate(key, enableValue(new_value));
    case prop::key_index: {
        if (!releaseIndex(key, referenced(old_value.get()))) return false;
        // Only an index links back; a reference to anything else is left alone.
        opf::object* index = referenced(new_value);
        if (!NBXIndex::isIndex(index) || NBXIndex::keyConstraint(index) == key) return true;
        return index->set_property(prop::index_key, opf::reference_property(key));
    }
    case prop::key_type: return typeChanged(key);
    case prop::key_columns: return columnsSet(key);
    case prop::name_has_macro_value:
        return NBXObject::setPropertyIfDifferent(key, prop::generate_name, opf::bool_property(true));
    default: return true;
    }
}

bool NBXKeyConstraint::ns_post_prop_delete::do_it(opf::object* key, std::uint32_t property_id,
                                                  const opf::shared_value& old_value, opf::object*) {
    switch (property_id) {
    case prop::enable: return refreshIndexGenerate(key, true);
    case prop::key_index:
        // A key in a physical model never stays without an index.
        if (!isNormal(key) || !isNormal(key->owner())) return true;
        if (!releaseIndex(key, referenced(old_value.get()))) return false;
        return key_index::createKeyIndex(key, nullptr);
    default: return true;
    }
}

bool NBXKeyConstraint::ns_post_prop_insert_vecprop::do_it(opf::object* key, std::uint32_t property_id,
                                                          const opf::abstract_property* element, std::uint32_t,
                                                          opf::object* originator) {
    if (property_id != prop::key_columns || originator != key) return true;
    opf::object* column = referenced(element);
    if (column == nullptr) return true;
    if ((isPrimary(key) || isDB2(key)) && !makeNotNull(column)) return false;
    opf::object* index = NBXKeyConstraint::index(key);
    if (index != nullptr && NBXIndex::usesColumn(index, column) == nullptr) {
        // The key holds the column whatever its index does; validation
        // reports an index that did not follow.
        if (NBXIndex::addColumn(index, column) == nullptr) return true;
        // The member goes last, while a foreign-key column that takes the
        // place of another comes into the key where that one was: an index
        // that keeps the key's order follows it there.
        if (NBXIndex::syncMemberOrderWithKeyConstraint(index) &&
            !NBXObject::boolProp(index, prop::originated_column_order_change, false) &&
            !hasSameMemberOrderAsIndex(key, index)) {
            return key_index::syncIndexMemberOrder(key);
        }
    }
    return true;
}

bool NBXKeyConstraint::ns_pre_prop_delete_vecprop::do_it(opf::object* key, std::uint32_t property_id,
                                                         std::uint32_t position, opf::object* originator) {
    if (property_id != prop::key_columns || originator != key) return true;
    opf::object* column = columnAtPosition(key, position);
    if (column == nullptr) return true;
    if (isNormal(column) && !canRemoveColumn(key, column)) return false;
    return key_index::removeKeyColumnFromIndex(key, column);
}

bool NBXKeyConstraint::ns_post_prop_delete_vecprop::do_it(opf::object* key, std::uint32_t property_id, std::uint32_t,
                                                          const opf::shared_value& old_element,
                                                          opf::object* originator) {
    if (property_id != prop::key_columns || originator != key || !isNormal(key)) return true;
    const opf::object* column = referenced(old_element.get());
    if (column == nullptr || column->state() != opf::state_being_deleted) return true;
    if (opf::vector_prop_size(key, prop::key_columns) != 0) return true;
    // The empty primary key of a dependent table stays: identifying
    // relations still need it.
    if (isPrimary(key) && key_index::ownedByTable(key) && tables::NBXTableOrMView::dependent(key->owner())) {
        return true;
    }
    return opf::framework::instance().delete_object(key);
}

bool NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order::do_it(opf::object* key, std::uint32_t property_id,
                                                                     std::uint32_t, std::uint32_t to,
                                                                     opf::object* originator) {
    if (property_id != prop::key_columns || originator != key) return true;
    opf::object* column = columnAtPosition(key, to);
    opf::object* index = NBXKeyConstraint::index(key);
    if (index != nullptr && !NBXObject::boolProp(index, prop::originated_column_order_change, false) &&
        NBXIndex::syncMemberOrderWithKeyConstraint(index)) {
        opf::object* member = NBXIndex::usesColumn(index, column);
        if (member != nullptr && index->child_at(meta_type::index_member, to) != member) {
            if (!key->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
            if (!index->set_child_order(member, to)) return false;
            if (!key->delete_property(prop::originated_column_order_change)) return false;
        }
    }
    opf::object* owner = key->owner();
    if (owner == nullptr || NBXObject::boolProp(owner, prop::originated_column_order_change, false)) return true;
    if (!isPrimary(key)) return true;
    if (!key->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
    if (!tables::NBXTableOrView::setColumnLogicalPosition(owner, column, to)) return false;
    return key->delete_property(prop::originated_column_order_change);
}

bool NBXKeyConstraint::ns_obj_pre_delete::do_it(opf::object* key) {
    if (!isNormal(key->owner())) return true;  // going with its whole table
    if (!key_index::checkPrimaryKeyChange(key)) return false;
    // The key goes either way; an index that stays is reported by validation.
    const bool released = key_index::deleteGeneratedIndex(key);
    (void)released;
    return true;
}

bool NBXKeyConstraint::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == prop::key_type || property_id == prop::designator;
}

bool NBXKeyConstraint::ns_post_prop_get::do_it(opf::object* key, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != prop::key_type && property_id != prop::designator) return true;
    if (value != nullptr && (opf::defines_property(key, property_id) || key->is_not_inheritable(property_id))) {
        return true;
    }
    if (property_id == prop::key_type) {
        value = std::make_unique<opf::short_property>(Unique);
        return true;
    }
    const opf::object* index = NBXKeyConstraint::index(key);
    if (index != nullptr) value = std::make_unique<opf::string_property>(NBXIndex::indexDesignator(index));
    return true;
}

bool NBXKeyConstraint::ns_validate::do_it(opf::object* key, std::string& report) {
    if (key->has_local_property(prop::originated_column_order_change) ||
        key->has_local_property(prop::originated_remove_column)) {
        report = "a key guard property was left stored";
        return false;
    }
    std::vector<opf::object*> key_columns;
    NBXKeyConstraint::columns(key, key_columns);
    if (listsAColumnTwice(key_columns)) {
        // The index comparison counts members against key columns: a column
        // listed twice would pass it with a member of another column.
        report = "a column is listed twice in the key";
        return false;
    }
    if (isPrimary(key)) {
        for (const opf::object* column : key_columns) {
            if (!NBXObject::boolProp(column, prop::not_null, false)) {
                report = "a primary-key column is not NOT NULL";
                return false;
            }
        }
        if (NBXObject::isMySQL(key) &&
            keyConstraintUpperCased(NBXObject::stringProp(key, prop::name)) != mysql_primary_key_name) {
            report = "a MySQL primary key is not named PRIMARY";
            return false;
        }
    }
    const opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr) {
        const opf::object* owner = key->owner();
        const bool without_index = NBXObject::isLogical(key) || owner == nullptr || owner->type() == meta_type::view ||
                                   owner->type() == meta_type::materialized_view || !createsIndexUnder(owner);
        if (!without_index) report = "the key has no index";
        return without_index;
    }
    if (NBXIndex::keyConstraint(index) != key) {
        report = "the key's index does not name the key";
        return false;
    }
    if (!hasSameColumnsAsIndex(key, index)) {
        report = "the key's index does not have the key's columns";
        return false;
    }
    if (NBXIndex::syncMemberOrderWithKeyConstraint(index) && !hasSameMemberOrderAsIndex(key, index)) {
        report = "the key's index members are not in key order";
        return false;
    }
    return true;
}

bool NBXKeyConstraint::ns_update::do_it(opf::object* key, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what was done
    const opf::object* parent_key = key->inherits_from_at(0);
    if (parent_key == nullptr || msg.object() != parent_key) return true;
    const auto* change = msg.as_property_change();
    if (change == nullptr || change->property_id() != prop::key_columns) return true;
    const opf::object* own_table = NBXObject::ownerTable(key);
    const auto own_column = [&](const opf::object* parent_column) {
        return NBXObject::findInheritingChild(own_table, parent_column, true,
                                              parent_column != nullptr ? parent_column->type() : 0);
    };
    switch (msg.kind()) {
    case opf::message_kind::property_insert_vec_prop: {
        const auto& inserted = *msg.as_property_insert_vec_prop();
        opf::object* column = own_column(referenced(inserted.element_ptr()));
        return column == nullptr || addColumn(key, column);
    }
    case opf::message_kind::property_delete_vec_prop: {
        const auto& deleted = *msg.as_property_delete_vec_prop();
        opf::object* column = own_column(referenced(deleted.element().get()));
        return column == nullptr || removeColumn(key, column);
    }
    case opf::message_kind::element_position_vec_prop: {
        const auto& moved = *msg.as_element_position_vec_prop();
        const opf::object* parent_column =
            columnAtPosition(parent_key, static_cast<std::uint32_t>(moved.new_position()));
        opf::object* column = own_column(parent_column);
        return column == nullptr || changeColumnPosition(key, column, static_cast<std::uint32_t>(moved.new_position()));
    }
    default: return true;
    }
}

bool NBXKeyConstraint::ns_post_add_inherits_from::do_it(opf::object* key, opf::object* parent) {
    return key_index::copyKeyColumns(key, parent);
}

bool NBXKeyConstraint::ns_post_replace_inherits_from::do_it(opf::object* key, opf::object* new_parent, opf::object*) {
    return key_index::copyKeyColumns(key, new_parent);
}

namespace {

// A key or member stops observing the parent it no longer inherits from.
bool dropParent(opf::object* o, opf::object* old_parent) {
    if (!stopObserving(o, old_parent)) return false;
    return o->delete_property(prop::member_column);
}

}  // namespace

bool NBXKeyConstraint::ns_pre_replace_inherits_from::do_it(opf::object* key, opf::object*, opf::object* replaced) {
    return dropParent(key, replaced);
}

bool NBXKeyConstraint::ns_pre_cancel_inherits_from::do_it(opf::object* key, opf::object* parent) {
    return dropParent(key, parent);
}

}  // namespace nbx::keys
