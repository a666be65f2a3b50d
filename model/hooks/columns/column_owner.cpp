// The hooks of column owners: the leaf order lists of the top owner follow
// the column tree when a column is added, removed or moved among its
// siblings, and the tree follows a column moved in one of the lists.

#include "hooks/columns/column_owner.h"
#include "hooks/columns/column_base.h"

#include <cstdint>
#include <vector>

#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {

namespace type = meta_type;

namespace {

// The owners whose own columns lie directly in the leaf lists.
bool isTableLikeOwner(const opf::object* o) {
    switch (o->type()) {
    case type::table:
    case type::view:
    case type::materialized_view:
    case type::common_table_expression:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

// The top owner whose lists held a child that has just left `former_owner`:
// the child no longer has an owner to climb from.
opf::object* topOwnerFrom(opf::object* former_owner) {
    if (NBXColumnOwner::isColumnOwner(former_owner) && NBXColumnBase::isColumnBase(former_owner)) {
        return NBXColumnOwner::topColumnOwner(former_owner);
    }
    return tables::NBXTableOrViewDomain::isTableOrViewDomain(former_owner) ? former_owner : nullptr;
}

bool removeElement(opf::object* table, const opf::object* column, std::uint32_t order_id) {
    const std::uint32_t position = opf::vector_prop_object_position(table, column, order_id);
    return position == opf::not_found || table->delete_vecprop_element(order_id, position);
}

// Takes the column and every column below it out of both lists: a column
// that leaves the tree takes its nested leaves with it.
bool removeSubtree(opf::object* table, opf::object* column) {
    if (!removeElement(table, column, NBXColumnOwner::generation_order) ||
        !removeElement(table, column, NBXColumnOwner::logical_leaf_order)) {
        return false;
    }
    std::vector<opf::object*> children;
    opf::children_by_type(column, children, column->type());
    for (opf::object* child : children) {
        if (!removeSubtree(table, child)) return false;
    }
    return true;
}

bool realignChild(opf::object* child) {
    if (NBXColumnOwner::lastGeneratedLeaf(child, child->type()) == child) {
        return NBXColumnOwner::realignInColumnOrders(child);
    }
    return NBXColumnOwner::realignSubtreeInColumnOrder(child, NBXColumnOwner::generation_order) &&
           NBXColumnOwner::realignSubtreeInColumnOrder(child, NBXColumnOwner::logical_leaf_order);
}

}  // namespace

// Every column owner is valid here; the lists are checked with the table.
bool NBXColumnOwner::ns_validate::do_it(opf::object*, std::string&) { return true; }

bool NBXColumnOwner::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXColumnBase::isColumnBase(child)) return true;
    // A column that gains a sub-column is no longer a leaf itself.
    if (NBXColumnBase::isColumnBase(owner) && !syncColumnOrders(owner)) return false;
    return syncColumnOrders(child);
}

bool NBXColumnOwner::ns_post_remove_child::do_it(opf::object* owner, opf::object* child) {
    if (!NBXColumnBase::isColumnBase(child)) return true;
    if (opf::object* table = topOwnerFrom(owner); table != nullptr && !removeSubtree(table, child)) return false;
    // A column whose last sub-column went is a leaf again.
    return !NBXColumnBase::isColumnBase(owner) || syncColumnOrders(owner);
}

bool NBXColumnOwner::ns_post_set_child_order::do_it(opf::object* owner, opf::object* child, std::uint32_t,
                                                    std::uint32_t) {
    if (owner->has_local_property(leaf_order_synced_with_physical) || !NBXColumnBase::isColumnBase(child)) return true;
    const bool flag_set_here = isTableLikeOwner(owner);
    if (flag_set_here && !owner->set_property(leaf_order_synced_with_physical, opf::bool_property(true))) return false;
    if (!realignChild(child)) return false;
    // Realigning in the physical list lifts the flag already.
    if (!flag_set_here || !owner->has_local_property(leaf_order_synced_with_physical)) return true;
    return owner->delete_property(leaf_order_synced_with_physical);
}

bool NBXColumnOwner::ns_post_prop_change_vecprop_elem_order::do_it(opf::object* o, std::uint32_t property_id,
                                                                   std::uint32_t from, std::uint32_t to, opf::object*) {
    if (property_id != generation_order && property_id != logical_leaf_order) return true;
    opf::object* column = opf::object_at_vector_prop_pos(o, property_id, to);
    opf::object* owner = column != nullptr ? column->owner() : nullptr;
    if (owner == nullptr) return true;
    const std::uint32_t flag =
        property_id == generation_order ? leaf_order_synced_with_physical : leaf_order_synced_with_logical;
    if (owner->has_local_property(flag)) return true;

    std::vector<opf::object*> siblings;
    opf::children_by_type(owner, siblings, column->type());
    const std::uint32_t position = opf::object_position(siblings, column);
    if (position == opf::not_found) return true;
    // The column moves in the tree by the distance it moved in the list, when
    // its siblings leave room for that.
    const std::int64_t target =
        static_cast<std::int64_t>(position) + static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    if (target < 0 || target >= static_cast<std::int64_t>(siblings.size()) || target == position) return true;
    const opf::object* passed = siblings[static_cast<std::size_t>(target)];
    if (tables::NBXTableOrViewDomain::isTableOrViewDomain(owner)) {
        // The sibling it would pass already stands on that side of it in the
        // list: the tree agrees with the list as it is.
        const std::uint32_t passed_at = opf::vector_prop_object_position(o, passed, property_id);
        if ((to < from && passed_at < to) || (to > from && passed_at != opf::not_found && passed_at > to)) return true;
    }
    if (!owner->set_property(leaf_order_synced_with_physical, opf::bool_property(true))) return false;
    if (!owner->set_child_order(column, static_cast<std::uint32_t>(target))) return false;
    return owner->delete_property(leaf_order_synced_with_physical);
}

}  // namespace nbx::columns
