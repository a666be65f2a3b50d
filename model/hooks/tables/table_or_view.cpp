// The hooks of tables and views that keep the logical order (225), the
// physical order (the child order) and the primary key consistent with each
// other. Each hook passes on a change only while the other side is not the
// one that started it: the marker 59 on the table while one order is
// rewritten from the other, and 327 while a move goes between the table and
// its key.

#include "hooks/tables/table_or_view.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "hooks/tables/column_order_support.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

using namespace column_order;

namespace {

bool tableOrViewObserves(const opf::object* table, const opf::object* subject) {
    for (const opf::subject* s : table->observed_subjects()) {
        if (s == subject) return true;
    }
    return false;
}

bool stopObserving(opf::object* table, opf::object* key) {
    if (key == nullptr || !tableOrViewObserves(table, key)) return true;
    return key->remove_observer(table);
}

opf::object* referencedColumn(const opf::abstract_property* element) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(element);
    return reference != nullptr ? reference->value() : nullptr;
}

// A column joined the key: it goes to the end of the key group, right after
// the other key columns the logical order holds. The key's size alone is not
// that place: a key column whose deletion is under way has left the logical
// order already while it is still in the key, and a relation may migrate its
// replacement in between.
bool keyColumnAdded(opf::object* table, opf::object* key, opf::object* column) {
    if (column == nullptr || column->owner() != table) return true;
    std::vector<opf::object*> key_columns;
    keys::NBXKeyConstraint::columns(key, key_columns);
    // The key's first column leads the order: no other key column to count.
    if (std::all_of(key_columns.begin(), key_columns.end(), [column](const opf::object* c) { return c == column; }))
        return NBXTableOrView::setColumnLogicalPosition(table, column, 0);
    const std::unordered_set<const opf::object*> in_key(key_columns.begin(), key_columns.end());
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, property::logical_order, order);
    const auto other_key_columns = std::count_if(
        order.begin(), order.end(), [&](const opf::object* c) { return c != column && in_key.contains(c); });
    return NBXTableOrView::setColumnLogicalPosition(table, column, static_cast<std::uint32_t>(other_key_columns));
}

// A column left the key: it goes to the end of the logical order.
bool keyColumnRemoved(opf::object* table, opf::object* column) {
    if (column == nullptr || column->owner() != table) return true;
    const std::uint32_t size = logicalOrderSize(table);
    return size == 0 || NBXTableOrView::setColumnLogicalPosition(table, column, size - 1);
}

// Every other primary key of the table becomes a unique key.
bool demoteOtherPrimaryKeys(opf::object* table, const opf::object* key) {
    std::vector<opf::object*> keys;
    NBXTableOrViewDomain::keys(table, keys);
    for (opf::object* other : keys) {
        if (other == key || NBXObject::shortProp(other, property::key_type, unique_key_type) != primary_key_type) {
            continue;
        }
        if (!keys::NBXKeyConstraint::setType(other, keys::NBXKeyConstraint::Unique)) return false;
    }
    return true;
}

bool primaryKeySet(opf::object* table, opf::object* key) {
    if (key != nullptr && !key->add_observer(table)) return false;
    if (!demoteOtherPrimaryKeys(table, key)) return false;
    if (key != nullptr && object_rules::isTableKind(table->type()) &&
        NBXModel::modelState(table->model()) != NBXModel::DragDropOrPaste &&
        !NBXTableOrMView::assignPrimaryKeyToChildRelations(table, key)) {
        return false;
    }
    return NBXTableOrView::setupLogicalOrder(table);
}

}  // namespace

bool NBXTableOrView::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!isOrderedColumn(child)) return true;
    return owner->append_vecprop_element(property::logical_order, opf::reference_property(child));
}

bool NBXTableOrView::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    if (!isOrderedColumn(child)) return true;
    const std::uint32_t position = columnLogicalPosition(owner, child);
    return position == npos || owner->delete_vecprop_element(property::logical_order, position);
}

bool NBXTableOrView::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            opf::object*) {
    if (property_id != property::primary_key) return true;
    return stopObserving(o, NBXTableOrViewDomain::pkConstraint(o));
}

bool NBXTableOrView::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::abstract_property* new_value, const opf::shared_value&,
                                             opf::object*, opf::object*) {
    switch (property_id) {
    case property::sync_physical_with_logical:
    case property::logical_order:
        if (inLogicalModel(o) || beingSynced(o) || !syncOptionOn(o)) return true;
        if (physicalAndLogicalOrderAreInSync(o, true)) return true;
        return syncPhysicalToLogicalOrder(o);
    case property::primary_key: return primaryKeySet(o, referencedColumn(new_value));
    default: return true;
    }
}

bool NBXTableOrView::ns_post_prop_change_vecprop_elem_order::do_it(opf::object* o, std::uint32_t property_id,
                                                                   std::uint32_t, std::uint32_t to, opf::object*) {
    if (property_id != property::logical_order) return true;
    opf::object* column = columnAtLogicalOrderPosition(o, to);
    if (column == nullptr) return true;
    opf::object* key = NBXTableOrViewDomain::pkConstraint(o);
    if (keys::NBXKeyConstraint::columnPosition(key, column) != keys::NBXKeyConstraint::not_found &&
        !NBXObject::boolProp(key, property::originated_column_order_change, false)) {
        if (!o->set_property(property::originated_column_order_change, opf::bool_property(true))) return false;
        if (!keys::NBXKeyConstraint::changeColumnPosition(key, column, to)) return false;
        if (!o->delete_property(property::originated_column_order_change)) return false;
    }
    if (inLogicalModel(o) || beingSynced(o) || !syncOptionOn(o)) return true;
    if (column->owner() != o || static_cast<std::uint32_t>(o->child_position(column)) == to) return true;
    return whileSyncing(o, [o, column, to] { return o->set_child_order(column, to); });
}

bool NBXTableOrView::ns_pre_set_child_order::do_it(opf::object* owner, opf::object* child, std::uint32_t new_position) {
    if (!isOrderedColumn(child) || inLogicalModel(owner) || beingSynced(owner)) return true;
    const std::uint32_t first_non_key = firstNonPkLogicalPosition(owner);
    if (first_non_key == npos) return true;  // no logical order to cross
    const bool is_key = columns::NBXTableOrViewColumn::isPK(child);
    if ((is_key && new_position >= first_non_key) || (!is_key && new_position < first_non_key)) {
        // The column crosses the key boundary physically: the two orders
        // part for this table instead of breaking the key-first rule.
        return owner->set_property(property::sync_physical_with_logical, opf::bool_property(false));
    }
    return true;
}

bool NBXTableOrView::ns_post_set_child_order::do_it(opf::object* owner, opf::object* child, std::uint32_t,
                                                    std::uint32_t) {
    // The designators of moved indexes, keys and relations are the index
    // semantics' to refresh.
    if (!isOrderedColumn(child) || beingSynced(owner) || !syncOptionOn(owner)) return true;
    if (physicalAndLogicalOrderAreInSync(owner, true)) return true;
    return syncLogicalToPhysicalOrder(owner);
}

bool NBXTableOrView::ns_update::do_it(opf::object* o, opf::subject* sender, const opf::message& msg) {
    if (!msg.flag_a()) return true;  // undo and redo replay what the hooks did the first time
    opf::object* key = NBXTableOrViewDomain::pkConstraint(o);
    // The sender is the key when it is the key's subject part: compared as
    // such, without a cast across the virtual bases.
    if (key == nullptr || sender != static_cast<opf::subject*>(key) || msg.object() != key) return true;
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete:
        return stopObserving(o, key) && NBXTableOrViewDomain::setPkConstraint(o, nullptr);
    case opf::message_kind::property_insert_vec_prop: {
        const auto& insert = *msg.as_property_insert_vec_prop();
        if (insert.property_id() != property::key_columns) return true;
        return keyColumnAdded(o, key, referencedColumn(insert.element_ptr()));
    }
    case opf::message_kind::property_delete_vec_prop: {
        const auto& removal = *msg.as_property_delete_vec_prop();
        if (removal.property_id() != property::key_columns) return true;
        const opf::property_ptr_shared element = removal.element();
        return keyColumnRemoved(o, referencedColumn(element.get()));
    }
    default: return true;
    }
}

namespace {

constexpr std::uint32_t model_subsets = 795;

// The model subsets that hold the object, in the model's order. Stands in
// for NBXModelSubset::modelSubsetsForObject until the diagram semantics
// give it.
std::vector<opf::object*> modelSubsetsForObject(const opf::object* o) {
    std::vector<opf::object*> holding;
    const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
    if (root == nullptr) return holding;
    std::vector<opf::object*> subsets;
    opf::children_by_type(root, subsets, meta_type::model_subset);
    for (opf::object* subset : subsets)
        if (diagrams::NBXModelSubset::containsObject(subset, o)) holding.push_back(subset);
    return holding;
}

}  // namespace

bool NBXTableOrView::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == model_subsets || (property_id == property::sync_physical_with_logical && !value_found);
}

bool NBXTableOrView::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == model_subsets) {
        // Computed on every read: which subsets hold the table is theirs to say.
        const std::vector<opf::object*> holding = modelSubsetsForObject(o);
        if (holding.empty()) return true;
        auto list = std::make_unique<opf::vector_property>();
        for (opf::object* subset : holding) list->push_back(new opf::reference_property(subset));
        value = std::move(list);
        return true;
    }
    if (property_id != property::sync_physical_with_logical || value != nullptr) return true;
    const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
    if (root == nullptr || root == o) return true;
    if (std::shared_ptr<opf::abstract_property> root_value = root->get_property(property::sync_physical_with_logical)) {
        value.reset(root_value->clone());
    }
    return true;
}

}  // namespace nbx::tables
