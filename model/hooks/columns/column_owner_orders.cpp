// Where a generated leaf column stands in its top owner's leaf order lists,
// and the operations that put it there, take it out, and realign it after
// the column tree changed.

#include <optional>
#include <typeinfo>
#include <vector>

#include "hooks/columns/column_base.h"
#include "hooks/columns/column_owner.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/referrers.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace nbx::columns {

namespace type = meta_type;

namespace {

bool isInternal(const opf::object* o) { return o->type() == type::internal_table || o->type() == type::internal_view; }

// The top owner reached by climbing from `start` (see topColumnOwner).
opf::object* climbToTopOwner(const opf::object* start) {
    if (start == nullptr) return nullptr;
    const opf::object* o = start;
    for (const opf::object* next = o->owner(); next != nullptr; next = o->owner()) {
        if (next->type() == opf::meta_type::model || next->type() == type::type) break;
        o = next;
    }
    return tables::NBXTableOrViewDomain::isTableOrViewDomain(o) ? const_cast<opf::object*>(o) : nullptr;
}

// A column stands once in each list. Looked up from the back, read in
// place: the columns asked about are mostly the newest.
std::uint32_t listPosition(const opf::object* table, const opf::object* column, std::uint32_t order_id) {
    if (column == nullptr) return opf::not_found;
    const opf::value_ref list = table->read_property(order_id);
    // Asked for two lists of every new column: a comparison of type ids, not a cast.
    const opf::vector_property* elements = opf::value_as<opf::vector_property>(list.get());
    if (elements == nullptr) return opf::not_found;
    // A column missing from the list is looked for through the whole list:
    // the type test of each element is an identity test, not a cast.
    for (std::size_t i = elements->size(); i-- > 0;) {
        const opf::abstract_property* element = elements->element_at(i);
        if (element != nullptr && typeid(*element) == typeid(opf::reference_property) &&
            static_cast<const opf::reference_property*>(element)->value() == column)
            return static_cast<std::uint32_t>(i);
    }
    return opf::not_found;
}

// Whether `column` may stand in one of `table`'s lists at all: a list entry
// is a reference, so the table is then among the column's referrers. A new
// column is not, and it would otherwise be looked for through the whole list
// (quadratic when a table's columns are made one by one). Asked of every new
// column: a search of its referrers, not a copy of them.
bool mayBeListed(const opf::object* table, const opf::object* column) {
    return opf::is_referenced_by(*column, *table);
}

bool removeFromList(opf::object* table, const opf::object* column, std::uint32_t order_id) {
    const std::uint32_t position = listPosition(table, column, order_id);
    return position == opf::not_found || table->delete_vecprop_element(order_id, position);
}

// The flag that keeps the hook of list `order_id` from answering a move.
std::uint32_t syncFlagOf(std::uint32_t order_id) {
    return order_id == NBXColumnOwner::generation_order ? NBXColumnOwner::leaf_order_synced_with_physical
                                                        : NBXColumnOwner::leaf_order_synced_with_logical;
}

}  // namespace

bool NBXColumnOwner::isColumnOwner(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::column:
    case type::view:
    case type::view_column:
    case type::materialized_view:
    case type::mview_column:
    case type::common_table_expression:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool NBXColumnOwner::isColumnOwner(const opf::object* o) { return o != nullptr && isColumnOwner(o->type()); }

opf::object* NBXColumnOwner::topColumnOwner(const opf::object* column) { return climbToTopOwner(column); }

namespace {

// What isGeneratedLeaf asks of the owners and the model of one owner's
// children, worked out for the first of them that is asked and kept for the
// others: a walk over earlier siblings asked it of each (a few hundred reads).
// The columns of a table at the top of the model need none of it.
class sibling_leaves {
public:
    bool isGeneratedLeaf(const opf::object* child) {
        if (NBXTableOrViewColumn::isColumnOfATopLevelTable(child)) return NBXTableOrViewColumn::isGeneratedLeaf(child);
        if (!context_) context_ = NBXTableOrViewColumn::siblingLeafContext(child);
        return NBXTableOrViewColumn::isGeneratedLeaf(child, *context_);
    }

private:
    std::optional<NBXTableOrViewColumn::sibling_leaf_context> context_;
};

// lastGeneratedLeaf of `o`, one of the children `siblings` stands for.
opf::object* lastGeneratedLeafAmong(const opf::object* o, std::uint32_t column_type, sibling_leaves& siblings) {
    if (o == nullptr) return nullptr;
    if (NBXColumnBase::isColumnBase(o) && siblings.isGeneratedLeaf(o)) return const_cast<opf::object*>(o);
    std::vector<opf::object*> children;
    opf::children_by_type(o, children, column_type);
    sibling_leaves children_of_o;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (opf::object* leaf = lastGeneratedLeafAmong(*it, column_type, children_of_o)) return leaf;
    }
    return nullptr;
}

}  // namespace

opf::object* NBXColumnOwner::lastGeneratedLeaf(const opf::object* o, std::uint32_t column_type) {
    sibling_leaves siblings;
    return lastGeneratedLeafAmong(o, column_type, siblings);
}

namespace {

// precedingGeneratedLeaf of a column standing at `position` among its
// owner's children of its type (-1 when it is not among them).
opf::object* precedingGeneratedLeafFrom(const opf::object* column, std::int32_t position, std::uint32_t column_type) {
    for (const opf::object* current = column; current != nullptr;) {
        const opf::object* owner = current->owner();
        if (owner == nullptr) return nullptr;
        // Walked back from the column's own place: the preceding leaf is
        // mostly the sibling just before it, so no copy of the sibling list.
        sibling_leaves siblings;
        for (std::int32_t i = position; i > 0; --i) {
            const opf::object* sibling = owner->child_at(column_type, static_cast<std::uint32_t>(i - 1));
            if (opf::object* leaf = lastGeneratedLeafAmong(sibling, column_type, siblings)) return leaf;
        }
        if (!NBXColumnOwner::isColumnOwner(owner->owner())) return nullptr;
        current = owner;
        const opf::object* next_owner = owner->owner();
        position = owner->type() == column_type ? next_owner->child_position(owner) : -1;
    }
    return nullptr;
}

// The column's place among its owner's children of its type; -1 when it
// has no owner or is not among them.
std::int32_t placeAmongSiblings(const opf::object* column) {
    const opf::object* owner = column->owner();
    return owner != nullptr ? owner->child_position(column) : -1;
}

}  // namespace

opf::object* NBXColumnOwner::precedingGeneratedLeaf(const opf::object* column, std::uint32_t column_type) {
    if (column == nullptr) return nullptr;
    return precedingGeneratedLeafFrom(column, column->type() == column_type ? placeAmongSiblings(column) : -1,
                                      column_type);
}

namespace {

// A column's preceding generated leaf, worked out when first asked and kept
// for the second list: the walk reads the earlier columns' Generate through
// its read hooks, and inserting into the first list changes no column. The
// column's place among its siblings is asked once for both lists and the walk.
class preceding_leaf {
public:
    explicit preceding_leaf(const opf::object* column) : column_(column), position_(placeAmongSiblings(column)) {}
    bool inTree() const { return position_ >= 0; }
    const opf::object* get() {
        if (!known_) {
            leaf_ = precedingGeneratedLeafFrom(column_, position_, column_->type());
            known_ = true;
        }
        return leaf_;
    }

private:
    const opf::object* column_;
    std::int32_t position_;
    const opf::object* leaf_ = nullptr;
    bool known_ = false;
};

// insertIntoColumnOrder, told whether the column may stand in the list.
bool insertIntoColumnOrderList(opf::object* table, opf::object* column, std::uint32_t order_id, bool may_be_listed,
                               preceding_leaf& preceding_of_column) {
    if (may_be_listed && listPosition(table, column, order_id) != opf::not_found) return true;
    if (!preceding_of_column.inTree()) return true;
    const opf::reference_property element(column);
    const opf::object* preceding = preceding_of_column.get();
    if (preceding != nullptr) {
        const std::uint32_t after = listPosition(table, preceding, order_id);
        if (after != opf::not_found) return table->insert_vecprop_element(order_id, element, after + 1);
        return table->append_vecprop_element(order_id, element);
    }
    if (table->has_local_property(order_id)) return table->insert_vecprop_element(order_id, element, 0);
    return table->append_vecprop_element(order_id, element);
}

}  // namespace

bool NBXColumnOwner::insertIntoColumnOrder(opf::object* table, opf::object* column, std::uint32_t order_id) {
    if (table == nullptr || column == nullptr) return true;
    preceding_leaf preceding(column);
    return insertIntoColumnOrderList(table, column, order_id, mayBeListed(table, column), preceding);
}

bool NBXColumnOwner::addToColumnOrders(opf::object* column) {
    opf::object* table = topColumnOwner(column);
    if (table == nullptr || isInternal(table)) return true;
    if (table->state() == opf::state_being_deleted || column->state() == opf::state_being_deleted) return true;
    // Asked once for both lists: after the first insertion the table is a
    // referrer of the column, which says nothing about the second list.
    const bool may_be_listed = mayBeListed(table, column);
    preceding_leaf preceding(column);
    return insertIntoColumnOrderList(table, column, generation_order, may_be_listed, preceding) &&
           insertIntoColumnOrderList(table, column, logical_leaf_order, may_be_listed, preceding);
}

bool NBXColumnOwner::removeFromColumnOrders(opf::object* column) {
    opf::object* table = topColumnOwner(column);
    if (table == nullptr) return true;
    return removeFromList(table, column, generation_order) && removeFromList(table, column, logical_leaf_order);
}

bool NBXColumnOwner::syncColumnOrders(opf::object* column) {
    if (column == nullptr) return true;
    if (!(NBXTableOrViewColumn::isGeneratedLeaf(column) ? addToColumnOrders(column) : removeFromColumnOrders(column)))
        return false;
    // Mostly a new column without sub-columns: no list of them to copy.
    if (column->num_children_of_type(column->type()) == 0) return true;
    std::vector<opf::object*> children;
    opf::children_by_type(column, children, column->type());
    for (opf::object* child : children) {
        if (!syncColumnOrders(child)) return false;
    }
    return true;
}

bool NBXColumnOwner::realignInColumnOrder(opf::object* column, std::uint32_t order_id, opf::object* table) {
    if (column == nullptr || table == nullptr) return true;
    const std::uint32_t current = listPosition(table, column, order_id);
    if (current == opf::not_found) return true;
    const opf::object* preceding = precedingGeneratedLeaf(column, column->type());
    std::uint32_t target = 0;
    if (preceding != nullptr) {
        const std::uint32_t after = listPosition(table, preceding, order_id);
        if (after == opf::not_found) return true;
        target = after < current ? after + 1 : after;
    }
    if (target == current) return true;
    opf::object* owner = column->owner();
    const std::uint32_t flag = syncFlagOf(order_id);
    if (owner == nullptr || !owner->set_property(flag, opf::bool_property(true))) return false;
    if (!table->move_vecprop_element(order_id, current, target)) return false;
    return owner->delete_property(flag);
}

bool NBXColumnOwner::realignInColumnOrders(opf::object* column) {
    opf::object* table = topColumnOwner(column);
    return realignInColumnOrder(column, generation_order, table) &&
           realignInColumnOrder(column, logical_leaf_order, table);
}

bool NBXColumnOwner::realignSubtreeInColumnOrder(opf::object* column, std::uint32_t order_id) {
    if (column == nullptr) return true;
    std::vector<opf::object*> children;
    opf::children_by_type(column, children, column->type());
    for (opf::object* child : children) {
        const bool done = NBXTableOrViewColumn::isGeneratedLeaf(child)
                              ? realignInColumnOrder(child, order_id, topColumnOwner(child))
                              : realignSubtreeInColumnOrder(child, order_id);
        if (!done) return false;
    }
    return true;
}

}  // namespace nbx::columns
