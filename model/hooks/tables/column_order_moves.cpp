// Moving a column through a table's logical order, one displayed place at
// a time, and through the leaf order lists. A column never leaves its group
// (key or non-key) by stepping over hidden columns: it joins or leaves the
// key only through the key itself.

#include <cstdint>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/column_order_support.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables {

using namespace column_order;

namespace {

// The key group is [0, key count); the non-key group the rest of 225.
struct group_bounds {
    std::uint32_t lower;
    std::uint32_t upper;  // one past the last position
};

group_bounds groupOf(const opf::object* table, const opf::object* column, bool within_group) {
    const std::uint32_t size = logicalOrderSize(table);
    if (!within_group) return {0, size};
    const std::uint32_t key_count = NBXTableOrView::firstNonPkPosition(table);
    if (columns::NBXTableOrViewColumn::isPK(column)) return {0, key_count < size ? key_count : size};
    return {key_count < size ? key_count : size, size};
}

}  // namespace

opf::object* NBXTableOrView::previousLogicalColumn(const opf::object* table, const opf::object* column,
                                                   bool within_group) {
    const std::uint32_t position = columnLogicalPosition(table, column);
    if (position == npos) return nullptr;
    const std::uint32_t lower = groupOf(table, column, within_group).lower;
    for (std::uint32_t j = position; j > lower;) {
        opf::object* candidate = columnAtLogicalOrderPosition(table, --j);
        if (candidate != nullptr && NBXObject::displayed(candidate)) return candidate;
    }
    return nullptr;
}

opf::object* NBXTableOrView::nextLogicalColumn(const opf::object* table, const opf::object* column, bool within_group) {
    const std::uint32_t position = columnLogicalPosition(table, column);
    if (position == npos) return nullptr;
    // Bounded by the end of the column's group: within the key, a hidden key
    // column must not let the walk reach the first non-key column.
    const std::uint32_t upper = groupOf(table, column, within_group).upper;
    for (std::uint32_t j = position + 1; j < upper; ++j) {
        opf::object* candidate = columnAtLogicalOrderPosition(table, j);
        if (candidate != nullptr && NBXObject::displayed(candidate)) return candidate;
    }
    return nullptr;
}

bool NBXTableOrView::userCanMoveColumnLogicalOrderUp(const opf::object* table, const opf::object* column) {
    const std::uint32_t position = columnLogicalPosition(table, column);
    if (position == npos) return false;
    if (position == firstNonPkPosition(table) && columns::NBXTableOrViewColumn::canBeKeyMember(column))
        return position != 0;
    return previousLogicalColumn(table, column, true) != nullptr;
}

bool NBXTableOrView::userCanMoveColumnLogicalOrderDown(const opf::object* table, const opf::object* column) {
    const std::uint32_t position = columnLogicalPosition(table, column);
    if (position == npos) return false;
    if (position + 1 == firstNonPkPosition(table)) return columns::NBXTableOrViewColumn::idRelation(column) == nullptr;
    return nextLogicalColumn(table, column, true) != nullptr;
}

bool NBXTableOrView::moveColumnLogicalOrderInDirection(opf::object* table, opf::object* column, int direction) {
    std::uint32_t position = columnLogicalPosition(table, column);
    if (position == npos || direction == 0) return true;
    const std::uint32_t key_count = firstNonPkPosition(table);
    const bool is_key = columns::NBXTableOrViewColumn::isPK(column);
    // Joining the key: the first non-key column moving up.
    if (direction < 0 && position == key_count && !is_key) {
        if (!columns::NBXTableOrViewColumn::canBeKeyMember(column) ||
            !columns::NBXTableOrViewColumn::setIsPk(column, true))
            return false;
        return true;  // the key hooks placed it at the end of the key group
    }
    // Leaving the key: a key column moving down past the key's end.
    const std::int64_t wanted = static_cast<std::int64_t>(position) + direction;
    if (direction > 0 && wanted >= key_count && is_key &&
        columns::NBXTableOrViewColumn::idRelation(column) == nullptr) {
        if (!columns::NBXTableOrViewColumn::setIsPk(column, false)) return false;
        // The key observer sent the column to the end of 225; it comes back
        // right after the remaining key columns and the hidden ones after them.
        position = columnLogicalPosition(table, column);
        if (position == npos) return true;
        std::uint32_t target = firstNonPkPosition(table);
        while (target < position) {
            const opf::object* there = columnAtLogicalOrderPosition(table, target);
            if (there == nullptr || NBXObject::displayed(there)) break;
            ++target;
        }
        return target == position || table->move_vecprop_element(property::logical_order, position, target);
    }
    // Within the group; hidden columns are stepped over, but never out of it.
    const group_bounds group = groupOf(table, column, true);
    if (wanted < group.lower || wanted >= group.upper) return false;
    std::int64_t target = wanted;
    while (target >= group.lower && target < group.upper) {
        const opf::object* there = columnAtLogicalOrderPosition(table, static_cast<std::uint32_t>(target));
        if (there == nullptr || NBXObject::displayed(there)) break;
        target += direction;
    }
    if (target < group.lower) target = group.lower;
    if (target >= group.upper) target = group.upper - 1;
    if (static_cast<std::uint32_t>(target) == position) return true;
    return table->move_vecprop_element(property::logical_order, position, static_cast<std::uint32_t>(target));
}

bool NBXTableOrView::userCanMoveColumnLeafOrderUp(const opf::object* owner, const opf::object* column,
                                                  std::uint32_t order_property) {
    if (owner == nullptr || column == nullptr) return false;
    const std::uint32_t position = opf::vector_prop_object_position(owner, column, order_property);
    return position != npos && position != 0;
}

bool NBXTableOrView::userCanMoveColumnLeafOrderDown(const opf::object* owner, const opf::object* column,
                                                    std::uint32_t order_property) {
    if (owner == nullptr || column == nullptr) return false;
    const std::uint32_t position = opf::vector_prop_object_position(owner, column, order_property);
    return position != npos && position + 1 < opf::vector_prop_size(owner, order_property);
}

bool NBXTableOrView::moveColumnLeafOrderInDirection(opf::object* owner, opf::object* column,
                                                    std::uint32_t order_property, int direction) {
    if (owner == nullptr || column == nullptr) return false;
    const std::uint32_t position = opf::vector_prop_object_position(owner, column, order_property);
    if (position == npos) return false;
    const std::int64_t target = static_cast<std::int64_t>(position) + direction;
    const std::int64_t last = static_cast<std::int64_t>(opf::vector_prop_size(owner, order_property)) - 1;
    if (target < 0 || target > last) return false;
    return owner->move_vecprop_element(order_property, position, static_cast<std::uint32_t>(target));
}

}  // namespace nbx::tables
