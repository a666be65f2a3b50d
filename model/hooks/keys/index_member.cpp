// Index members (25): a member names a column of its index's table or holds
// an SQL expression; its name is derived, it follows its column's renames
// and deletion, and a member that inherits from another takes the matching
// column of its own table.

#include "hooks/keys/index_member.h"

#include <memory>
#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/keys/observation.h"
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

opf::object* indexMemberExpressionChild(const opf::object* member) {
    return member->num_children_of_type(meta_type::table_based_expression) != 0
               ? member->child_at(meta_type::table_based_expression, 0)
               : nullptr;
}

// The table a column belongs to: its owner, or that owner's table when the
// owner is not a table, view or template of one.
const opf::object* tableOfColumn(const opf::object* column) {
    const opf::object* owner = column->owner();
    if (owner == nullptr || object_rules::isTableOrViewDomain(owner->type())) return owner;
    return NBXObject::ownerTable(owner);
}

const opf::object* indexTable(const opf::object* member) {
    const opf::object* index = member->owner();
    return index != nullptr ? index->owner() : nullptr;
}

bool inheritMemberColumn(opf::object* member, opf::object* parent_member) {
    const opf::object* parent_column = NBXIndexMember::column(parent_member);
    if (parent_column == nullptr) return startObserving(member, parent_member);
    if (!stopObserving(member, parent_member)) return false;
    const opf::object* own_table = indexTable(member);
    if (own_table != nullptr && !object_rules::isTableOrViewDomain(own_table->type())) {
        own_table = NBXObject::ownerTable(own_table);
    }
    opf::object* column = NBXObject::findInheritingChild(own_table, parent_column, true, parent_column->type());
    if (column == nullptr) return true;
    return member->set_property(prop::member_column, opf::reference_property(column));
}

bool dropInheritedColumn(opf::object* member, opf::object* old_parent) {
    if (!stopObserving(member, old_parent)) return false;
    return member->delete_property(prop::member_column);
}

// The member's column is about to go: the member goes, and a key-less index
// whose only member it was goes with it.
bool columnGoing(opf::object* member, opf::object* column) {
    if (!stopObserving(member, column)) return false;
    opf::object* index = member->owner();
    if (index != nullptr && NBXIndex::keyConstraint(index) == nullptr && isNormal(index) &&
        column->state() == opf::state_being_deleted && index->num_children_of_type(meta_type::index_member) == 1) {
        return opf::framework::instance().delete_object(index);
    }
    return opf::framework::instance().delete_object(member);
}

}  // namespace

bool NBXIndexMember::isIndexMember(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::index_member;
}

opf::object* NBXIndexMember::column(const opf::object* member) {
    return NBXObject::referenceProp(member, prop::member_column);
}

bool NBXIndexMember::isExpressionMember(const opf::object* member) {
    return NBXObject::boolProp(member, prop::member_is_expression_based, false);
}

NBXIndexMember::SORT_ORDER NBXIndexMember::sortOrder(const opf::object* member) {
    return static_cast<SORT_ORDER>(NBXObject::shortProp(member, prop::sort_order, Asc));
}

bool NBXIndexMember::deleteIndexMemberTrans(opf::object* member) {
    return member != nullptr && opf::framework::instance().delete_object_in_transaction(member);
}

bool NBXIndexMember::ns_update::do_it(opf::object* member, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what was done
    opf::object* changed = msg.object();
    if (changed == nullptr) return true;
    opf::object* own_column = column(member);
    if (changed == own_column) {
        if (msg.kind() == opf::message_kind::obj_pre_delete) return columnGoing(member, changed);
        if (msg.kind() != opf::message_kind::property_set) return true;
        const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
        // A new length may make the column unfit to be indexed (a SQL Server
        // varchar(max)); the column decides, asking the user, whether it leaves.
        if (set.property_id() == prop::datatype_length) return columns::NBXColumn::confirmRemovalFromKeys(changed);
        if (set.property_id() != prop::name || member->has_local_property(prop::name)) return true;
        const opf::shared_value new_name = set.new_value();
        const opf::shared_value old_name = set.old_value();
        return member->refresh_property(prop::name, new_name.get(), old_name.get());
    }
    if (changed->type() == meta_type::index_member && member->inherits_from(changed, false) &&
        msg.kind() == opf::message_kind::property_set) {
        const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
        if (set.property_id() == prop::member_column) return inheritMemberColumn(member, changed);
    }
    return true;
}

bool NBXIndexMember::ns_obj_pre_delete::do_it(opf::object* member) {
    if (!member->has_local_property(prop::name)) {
        const opf::value_ref name = member->read_property(prop::name);
        if (name && !member->refresh_property(prop::name, nullptr, name.get())) return false;
    }
    return stopObserving(member, column(member));
}

bool NBXIndexMember::ns_pre_prop_set::do_it(opf::object* member, std::uint32_t property_id,
                                            const opf::abstract_property* new_value, opf::object*) {
    if (property_id == prop::member_column) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(new_value);
        const opf::object* new_column = reference != nullptr ? reference->value() : nullptr;
        // A member indexes a column of its own index's table, nothing else.
        return new_column != nullptr && tableOfColumn(new_column) == indexTable(member);
    }
    if (property_id == prop::expression_value) {
        opf::object* expression = indexMemberExpressionChild(member);
        if (expression == nullptr) {
            expression = opf::framework::instance().create_object(meta_type::table_based_expression, member);
            if (expression == nullptr) return false;
        }
        std::string text;
        if (new_value != nullptr) new_value->to_string(text);
        return expression->set_property(prop::sql_ddl, opf::string_property(text));
    }
    return true;
}

bool NBXIndexMember::ns_post_prop_set::do_it(opf::object* member, std::uint32_t property_id,
                                             const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                             opf::object*) {
    switch (property_id) {
    case prop::name:
    case prop::expression_value: return member->delete_property(property_id);  // both are derived
    case prop::member_column: return startObserving(member, column(member));
    case prop::sort_order:
        // The create scripts and the compare read the Descending flag: it
        // follows the sort order, so that both say how the member sorts.
        if (sortOrder(member) == Desc) return member->set_property(prop::member_descending, opf::bool_property(true));
        return !member->has_local_property(prop::member_descending) ||
               member->delete_property(prop::member_descending);
    default: return true;
    }
}

bool NBXIndexMember::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case prop::name:
    case prop::generate:
    case prop::expression_value:
    case prop::nulls_first:
    case prop::sort_order: return true;
    default: return false;
    }
}

bool NBXIndexMember::ns_post_prop_get::do_it(opf::object* member, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case prop::name: {
        if (value != nullptr) return true;
        if (const opf::object* indexed = column(member)) {
            value = std::make_unique<opf::string_property>(NBXObject::stringProp(indexed, prop::name));
            return true;
        }
        const opf::object* expression = indexMemberExpressionChild(member);
        if (expression == nullptr) return false;
        value = std::make_unique<opf::string_property>(NBXObject::stringProp(expression, prop::sql_ddl));
        return true;
    }
    case prop::generate:
        if (value == nullptr) {
            const opf::object* indexed = column(member);
            value = std::make_unique<opf::bool_property>(indexed == nullptr || NBXObject::generateToDb(indexed));
        }
        return true;
    case prop::expression_value: {
        const opf::object* expression = indexMemberExpressionChild(member);
        if (expression == nullptr) return false;
        value = std::make_unique<opf::string_property>(NBXObject::stringProp(expression, prop::sql_ddl));
        return true;
    }
    case prop::nulls_first:
        if (value == nullptr) value = std::make_unique<opf::bool_property>(sortOrder(member) == Desc);
        return true;
    case prop::sort_order:
        if (value == nullptr) value = std::make_unique<opf::short_property>(Asc);
        return true;
    default: return true;
    }
}

bool NBXIndexMember::ns_pre_add_child::do_it(opf::object* member, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::table_based_expression) return true;
    return member->set_property(prop::member_is_expression_based, opf::bool_property(true));
}

bool NBXIndexMember::ns_pre_remove_child::do_it(opf::object* member, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::table_based_expression) return true;
    return member->delete_property(prop::member_is_expression_based);
}

bool NBXIndexMember::ns_validate::do_it(opf::object* member, std::string& report) {
    if (column(member) != nullptr || isExpressionMember(member)) return true;
    report = "the index member has neither a column nor an expression";
    return false;
}

bool NBXIndexMember::ns_post_add_inherits_from::do_it(opf::object* member, opf::object* parent) {
    return inheritMemberColumn(member, parent);
}

bool NBXIndexMember::ns_post_replace_inherits_from::do_it(opf::object* member, opf::object* new_parent, opf::object*) {
    return inheritMemberColumn(member, new_parent);
}

bool NBXIndexMember::ns_pre_replace_inherits_from::do_it(opf::object* member, opf::object*, opf::object* replaced) {
    return dropInheritedColumn(member, replaced);
}

bool NBXIndexMember::ns_pre_cancel_inherits_from::do_it(opf::object* member, opf::object* parent) {
    return dropInheritedColumn(member, parent);
}

}  // namespace nbx::keys
