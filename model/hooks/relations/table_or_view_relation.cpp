// The hooks of relations and view relations: tracking the parent key, and
// reacting to changes of the relation's own type, optionality, cardinality,
// migrate option, order option and child table.

#include <unordered_set>

#include "hooks/relations/table_or_view_relation.h"

#include "hooks/keys/key_constraint.h"
#include "hooks/relations/live_change.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_drawables.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "nbx/meta_type_ids.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t enable = 197;
constexpr std::uint32_t relation_child_cardinality = 539;
constexpr std::uint32_t relation_child_cardinality_number = 540;
constexpr std::uint32_t relation_child_cardinality_condition = 541;
constexpr std::uint32_t index_member_column = 62;

bool isParentKeyProperty(std::uint32_t id) { return id == prop::parent_key || id == prop::parent_index; }

std::int16_t shortValue(const opf::abstract_property* value, std::int16_t fallback) {
    const auto* typed = dynamic_cast<const opf::short_property*>(value);
    return typed != nullptr ? typed->value() : fallback;
}

opf::object* tovRelationReferencedBy(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

opf::object* elementObject(const opf::property_ptr_shared& element) { return tovRelationReferencedBy(element.get()); }

// Whether the key counts as enabled (a key constraint's 197 Enable; true unless false).
bool keyEnabled(const opf::object* key) { return opf::value_of<bool>(*key, enable, true); }

bool refreshEnable(opf::object* relation, bool new_value, bool old_value) {
    const opf::bool_property now(new_value);
    const opf::bool_property before(old_value);
    return relation->refresh_property(enable, &now, &before);
}

bool effectiveEnable(const opf::object* relation) {
    const opf::object* key = NBXTableOrViewRelation::parentKey(relation);
    return key != nullptr && (key->type() != meta_type::key_constraint || keyEnabled(key));
}

}  // namespace

bool NBXTableOrViewRelation::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property* new_value, opf::object* originator) {
    if (originator != o) return true;
    if (isParentKeyProperty(property_id)) {
        // Stop observing the key that is about to be replaced.
        opf::object* current = referenceOf(o, property_id);
        if (current != nullptr && current != tovRelationReferencedBy(new_value) && current->is_attached(o))
            return current->remove_observer(o);
        return true;
    }
    if (property_id == prop::relation_type) {
        // A subtype relation identifies its child as much as an identifying one.
        const std::int16_t type = shortValue(new_value, -1);
        if (type != NBXRelationBaseDomain::Identifying && type != NBXRelationBaseDomain::SubcatType) return true;
        return checkIdentifyingCycle(NBXRelationBase::parentTable(o), NBXRelationBase::childTable(o), true);
    }
    if (property_id == relation_child_cardinality && shortValue(new_value, -1) != NBXRelationBaseDomain::Exact) {
        return (!o->has_local_property(relation_child_cardinality_number) ||
                o->delete_property(relation_child_cardinality_number)) &&
               (!o->has_local_property(relation_child_cardinality_condition) ||
                o->delete_property(relation_child_cardinality_condition));
    }
    return true;
}

bool NBXTableOrViewRelation::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::abstract_property* new_value, const opf::shared_value&,
                                                     opf::object* originator, opf::object*) {
    if (originator != o) return true;
    switch (property_id) {
    case prop::parent_key:
    case prop::parent_index: return rebuildFromParentKey(o);
    case prop::relation_type:
        return onIdentifyingChanged(o, shortValue(new_value, -1) == NBXRelationBaseDomain::Identifying);
    case prop::parent_optionality:
        if (!opf::defines_property(o, prop::parent_optionality)) return true;
        return onParentOptionalityChanged(o, shortValue(new_value, -1) == NBXRelationBaseDomain::Mandatory);
    case relation_child_cardinality:
        if (shortValue(new_value, -1) != NBXRelationBaseDomain::Exact) return true;
        if (!o->has_property(relation_child_cardinality_condition) &&
            !o->set_property(relation_child_cardinality_condition, opf::string_property("=")))
            return false;
        return o->has_property(relation_child_cardinality_number) ||
               o->set_property(relation_child_cardinality_number, opf::string_property("1"));
    case prop::migrate_option: return applyMigrateOption(o);
    case prop::dont_sync_key_member_order: {
        const auto* value = dynamic_cast<const opf::bool_property*>(new_value);
        const bool keep_in_sync = value == nullptr || !value->value();
        if (keep_in_sync && NBXTableOrViewRelationDomain::migrateOption(o) == NBXTableOrViewRelationDomain::Key)
            return reorderReferencePairs(o);
        return true;
    }
    default: return true;
    }
}

bool NBXTableOrViewRelation::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                       opf::object* originator) {
    if (originator != o) return true;
    if (isParentKeyProperty(property_id)) {
        opf::object* current = referenceOf(o, property_id);
        if (current != nullptr && current->is_attached(o)) return current->remove_observer(o);
        return true;
    }
    if (property_id == prop::parent_table) {
        return (!o->has_local_property(prop::parent_key) || o->delete_property(prop::parent_key)) &&
               (!o->has_local_property(prop::parent_index) || o->delete_property(prop::parent_index));
    }
    return true;
}

bool NBXTableOrViewRelation::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                        const opf::shared_value&, opf::object* originator) {
    if (originator != o) return true;
    switch (property_id) {
    case prop::parent_key:
    case prop::parent_index: return parentKey(o) != nullptr || removeAllReferencePairs(o);
    case prop::relation_type:
        if (o->state() != opf::state_normal) return true;
        return onIdentifyingChanged(o, NBXRelationBaseDomain::identifying(o));
    case prop::parent_optionality: return onParentOptionalityChanged(o, !NBXRelationBaseDomain::parentIsOptional(o));
    case prop::migrate_option: return applyMigrateOption(o);
    case prop::dont_sync_key_member_order:
        if (NBXTableOrViewRelationDomain::migrateOption(o) == NBXTableOrViewRelationDomain::Key)
            return reorderReferencePairs(o);
        return true;
    default: return true;
    }
}

// Before the relation moves to another child table: no identifying cycle,
// and the pairs (with the FK columns of the old child) go.
bool NBXTableOrViewRelation::ns_pre_set_owner::do_it(opf::object* o, opf::object* new_owner) {
    if (o->state() != opf::state_normal || o->owner() == nullptr) return true;
    if (!checkIdentifyingCycle(NBXRelationBase::parentTable(o), new_owner, NBXRelationBaseDomain::identifying(o)))
        return false;
    if (!removeAllReferencePairs(o)) return false;
    return drawables::removeRelationDrawablesFromModelSubsets(o->model(), o, new_owner,
                                                              NBXRelationBase::parentTable(o));
}

// After the move the pairs and FK columns are made again in the new child.
bool NBXTableOrViewRelation::ns_post_set_owner::do_it(opf::object* o, opf::object*, opf::object* old_owner) {
    if (old_owner == nullptr || o->state() != opf::state_normal) return true;
    if (NBXTableOrViewRelationDomain::migrateOption(o) == NBXTableOrViewRelationDomain::Key && !rebuildFromParentKey(o))
        return false;
    return drawables::addRelationDrawablesToModelSubsets(o->model(), o);
}

// A pair that goes takes its child column out of the relation first.
bool NBXTableOrViewRelation::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    if (child == nullptr || child->type() != meta_type::member) return true;
    opf::object* child_column = referenceOf(child, prop::child_column);
    if (child_column == nullptr) return true;
    return removeChildColumn(owner, child_column, child, referenceOf(child, prop::parent_column));
}

// Tracks the parent key as it changes. Replays by undo and redo carry the
// consequences already recorded, so they are ignored here.
bool NBXTableOrViewRelation::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!isLiveChange(o, msg)) return true;
    opf::object* changed = msg.object();
    opf::object* key = parentKey(o);
    if (changed == nullptr || key == nullptr) return true;
    const bool sync = syncReferencePairOrderWithKeyConstraint(o);

    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete:
        if (changed != key) return true;
        return o->delete_property(key->type() == meta_type::index ? prop::parent_index : prop::parent_key);
    case opf::message_kind::property_set: {
        const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
        if (changed->type() == meta_type::index_member && changed->owner() == key &&
            set.property_id() == index_member_column) {
            if (changed->is_attached(o) && !changed->remove_observer(o)) return false;
            opf::object* column = tovRelationReferencedBy(set.new_value().get());
            return column == nullptr || addParentKeyColumn(o, column);
        }
        if (changed == key && set.property_id() == enable) {
            const opf::property_ptr_shared new_value = set.new_value();
            const auto* now = dynamic_cast<const opf::bool_property*>(new_value.get());
            if (now == nullptr) return true;
            if (now->value()) return refreshEnable(o, effectiveEnable(o), false);
            return refreshEnable(o, false, opf::value_of<bool>(*o, enable, true));
        }
        return true;
    }
    case opf::message_kind::property_insert_vec_prop: {
        const auto& insert = dynamic_cast<const opf::property_insert_vec_prop_message&>(msg);
        if (changed != key || insert.property_id() != prop::key_columns) return true;
        opf::object* column = elementObject(insert.element());
        if (column != nullptr && !addParentKeyColumn(o, column)) return false;
        return !sync || reorderReferencePairs(o);
    }
    case opf::message_kind::property_delete: {
        const auto& deleted = dynamic_cast<const opf::property_delete_message&>(msg);
        if (changed != key || deleted.property_id() != enable) return true;
        const opf::property_ptr_shared old_value = deleted.old_value();
        const auto* before = dynamic_cast<const opf::bool_property*>(old_value.get());
        if (before == nullptr || before->value()) return true;
        return refreshEnable(o, effectiveEnable(o), false);
    }
    case opf::message_kind::property_delete_vec_prop: {
        const auto& removed = dynamic_cast<const opf::property_delete_vec_prop_message&>(msg);
        if (changed != key || removed.property_id() != prop::key_columns) return true;
        opf::object* column = elementObject(removed.element());
        if (column != nullptr && !removeParentColumn(o, column)) return false;
        return !sync || reorderReferencePairs(o);
    }
    // A moved key column moves its pair to the key's order, read from the
    // key as it now stands: while relations down a chain follow one another
    // in no fixed order, a pair's position can lag behind the key's, and
    // replaying the move by positions would then move the wrong pair.
    case opf::message_kind::element_position_vec_prop: {
        const auto& moved = dynamic_cast<const opf::element_position_vec_prop_message&>(msg);
        if (changed != key || moved.property_id() != prop::key_columns || !sync) return true;
        return reorderReferencePairs(o);
    }
    case opf::message_kind::child_add: {
        const auto& added = dynamic_cast<const opf::child_add_message&>(msg);
        opf::object* member = added.child();
        if (changed != key || member == nullptr || member->type() != meta_type::index_member) return true;
        return member->is_attached(o) || member->add_observer(o);
    }
    case opf::message_kind::child_pre_remove: {
        const auto& removing = dynamic_cast<const opf::child_pre_remove_message&>(msg);
        opf::object* member = removing.child();
        if (changed != key || member == nullptr || member->type() != meta_type::index_member) return true;
        opf::object* column = referenceOf(member, index_member_column);
        return column == nullptr || removeParentColumn(o, column);
    }
    case opf::message_kind::child_order: {
        if (changed != key || !sync) return true;
        return reorderReferencePairs(o);
    }
    default: return true;
    }
}

// A relation is consistent when its pairs, FK columns, child key and parent
// key agree with each other.
bool NBXTableOrViewRelation::ns_validate::do_it(opf::object* o, std::string& report) {
    const opf::object* parent = NBXRelationBase::parentTable(o);
    const opf::object* child = NBXRelationBase::childTable(o);
    const bool identifying = NBXRelationBaseDomain::identifying(o);
    const std::int16_t option = NBXTableOrViewRelationDomain::migrateOption(o);
    const opf::object* key = parentKey(o);
    auto fail = [&report](const char* why) {
        report += why;
        return false;
    };
    if (parent != nullptr && parent == child && identifying) return fail("an identifying relation to itself");
    if (parent != nullptr && key != nullptr && key->owner() != parent) return fail("a parent key of another table");
    std::vector<opf::object*> pairs;
    referencePairs(o, pairs);
    if (option == NBXTableOrViewRelationDomain::None && !pairs.empty()) return fail("pairs without migration");
    const std::vector<opf::object*> key_columns = parentKeyColumns(o);
    const std::unordered_set<const opf::object*> in_key(key_columns.begin(), key_columns.end());
    const opf::object* child_key = referenceOf(child, prop::primary_key);
    for (const opf::object* pair : pairs) {
        const opf::object* child_column = referenceOf(pair, prop::child_column);
        if (child_column == nullptr && o->type() != meta_type::view_relation) return fail("a pair without child");
        if (child_column != nullptr && !referencesContain(child_column, prop::column_relations, o))
            return fail("a child column that does not list the relation");
        const bool checks_key =
            option == NBXTableOrViewRelationDomain::Key || option == NBXTableOrViewRelationDomain::Index;
        if (checks_key && key != nullptr && in_key.count(referenceOf(pair, prop::parent_column)) == 0)
            return fail("a pair whose parent column is not in the parent key");
        if (identifying && child_column != nullptr && !keys::NBXKeyConstraint::usesColumn(child_key, child_column))
            return fail("an identifying relation's child column outside the child key");
    }
    if (!opf::defines_property(o, prop::migrate_option)) return fail("no migrate option");
    if ((option == NBXTableOrViewRelationDomain::UserDefined || option == NBXTableOrViewRelationDomain::None) &&
        o->has_property(prop::parent_key))
        return fail("a parent key without migration by key");
    const bool migrates = option == NBXTableOrViewRelationDomain::Key || option == NBXTableOrViewRelationDomain::Index;
    if (migrates && child != nullptr && parent != nullptr && key != nullptr) {
        if (!key->is_attached(o)) return fail("a parent key the relation does not observe");
        if (pairs.size() != key_columns.size()) return fail("pairs and key columns differ in number");
        const bool sync = syncReferencePairOrderWithKeyConstraint(o);
        for (std::size_t i = 0; i < key_columns.size(); ++i) {
            if (referencePairFromParentColumn(o, key_columns[i]) == nullptr) return fail("a key column without pair");
            if (sync && referenceOf(pairs[i], prop::parent_column) != key_columns[i])
                return fail("pairs out of key order");
        }
    }
    return true;
}

bool NBXTableOrViewRelation::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == enable;
}

// Enable without a value of its own follows the parent key.
bool NBXTableOrViewRelation::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                     std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != enable) return true;
    if (opf::defines_property(o, enable) || o->is_not_inheritable(enable)) return true;
    if (!effectiveEnable(o)) value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::relations
