// Reading and rewriting a table's two column orders: the logical order
// (225, key columns first) and the physical order (the child order).

#include <vector>

#include "filters/kept_reference_places.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/tables/column_order_support.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

using namespace column_order;

namespace {

// Rewriting 225 element by element tells the key nothing; the key columns,
// which lead 225, take its order so that the key and 225 keep one order.
bool keyFollowsLogicalOrder(opf::object* table) {
    opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    const std::uint32_t count = keyColumnCount(key);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* column = NBXTableOrView::columnAtLogicalOrderPosition(table, i);
        if (keys::NBXKeyConstraint::columnPosition(key, column) == i) continue;
        if (!keys::NBXKeyConstraint::changeColumnPosition(key, column, i)) return false;
    }
    return true;
}

}  // namespace

std::uint32_t NBXTableOrView::firstNonPkPosition(const opf::object* table) {
    return keyColumnCount(NBXTableOrViewDomain::pkConstraint(table));
}

std::uint32_t NBXTableOrView::firstNonPkLogicalPosition(const opf::object* table) {
    if (table == nullptr || !table->has_property(property::logical_order)) return npos;
    const auto key_columns = primaryKeyColumns(table);
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, property::logical_order, order);
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        if (!key_columns.contains(order[i])) return i;
    }
    return static_cast<std::uint32_t>(order.size());
}

opf::object* NBXTableOrView::columnAtLogicalOrderPosition(const opf::object* table, std::uint32_t position) {
    return table != nullptr ? opf::object_at_vector_prop_pos(table, property::logical_order, position) : nullptr;
}

std::uint32_t NBXTableOrView::columnLogicalPosition(const opf::object* table, const opf::object* column) {
    if (table == nullptr || column == nullptr) return npos;
    return filters::keptReferencePlace(table, property::logical_order, column);
}

bool NBXTableOrView::setColumnLogicalPosition(opf::object* table, opf::object* column, std::uint32_t position) {
    if (table == nullptr || column == nullptr || column->owner() != table) return true;
    const std::uint32_t current = columnLogicalPosition(table, column);
    if (current == npos || current == position) return true;
    return table->move_vecprop_element(property::logical_order, current, position);
}

bool NBXTableOrView::setupLogicalOrder(opf::object* table) {
    if (table == nullptr) return false;
    const auto key_columns = primaryKeyColumns(table);
    // A key without columns (a key just made) has nothing to lead the order.
    if (key_columns.empty()) return true;
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    std::uint32_t first_non_key = firstNonPkLogicalPosition(table);
    for (opf::object* column : columns) {
        if (!key_columns.contains(column)) continue;
        const std::uint32_t position = columnLogicalPosition(table, column);
        // A column missing from 225 has no place to move from.
        if (position == npos || position < first_non_key) continue;
        if (!table->move_vecprop_element(property::logical_order, position, first_non_key)) return false;
        // The moved key column now stands at the old boundary; the first
        // non-key column follows it.
        ++first_non_key;
    }
    return true;
}

bool NBXTableOrView::syncPhysicalToLogicalOrder(opf::object* table) {
    if (table == nullptr) return false;
    if (!table->has_property(property::logical_order)) return true;
    return whileSyncing(table, [table] {
        std::vector<opf::object*> order;
        getObjectVectorPropValue(table, property::logical_order, order);
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            opf::object* column = order[i];
            if (column == nullptr || column->owner() != table) continue;
            if (static_cast<std::uint32_t>(table->child_position(column)) == i) continue;
            if (!table->set_child_order(column, i)) return false;
        }
        return true;
    });
}

bool NBXTableOrView::syncLogicalToPhysicalOrder(opf::object* table) {
    if (table == nullptr) return false;
    if (!syncOptionOn(table)) return true;
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    return whileSyncing(table, [table, &columns] {
        if (!table->delete_property(property::logical_order)) return false;
        for (opf::object* column : columns) {
            if (!table->append_vecprop_element(property::logical_order, opf::reference_property(column))) return false;
        }
        return keyFollowsLogicalOrder(table);
    });
}

bool NBXTableOrView::physicalAndLogicalOrderAreInSync(const opf::object* table, bool honour_option) {
    if (table == nullptr) return false;
    if (honour_option && !syncOptionOn(table)) return false;
    if (!table->has_property(property::logical_order)) return false;
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, property::logical_order, order);
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        if (order[i] == nullptr || order[i]->owner() != table) return false;
        if (static_cast<std::uint32_t>(table->child_position(order[i])) != i) return false;
    }
    return true;
}

opf::object* NBXTableOrView::addColumnRelativeTo(opf::object* table, std::uint32_t column_type,
                                                 const opf::object* reference, bool before, bool logical,
                                                 bool add_to_pk) {
    if (table == nullptr) return nullptr;
    std::uint32_t target = npos;
    if (reference != nullptr) {
        const std::int32_t child_position = table->child_position(reference);
        const std::uint32_t found = logical ? columnLogicalPosition(table, reference)
                                            : (child_position < 0 ? npos : static_cast<std::uint32_t>(child_position));
        if (found != npos) target = before ? found : found + 1;
    }
    opf::object* column = opf::framework::instance().create_object(column_type, table);
    if (column == nullptr) return nullptr;
    if (add_to_pk && columns::NBXTableOrViewColumn::canBeKeyMember(column) &&
        !columns::NBXTableOrViewColumn::setIsPk(column, true))
        return nullptr;
    if (target == npos) return column;
    if (logical) {
        if (columnLogicalPosition(table, column) != target && !setColumnLogicalPosition(table, column, target)) {
            return nullptr;
        }
    } else if (static_cast<std::uint32_t>(table->child_position(column)) != target &&
               !table->set_child_order(column, target)) {
        return nullptr;
    }
    return column;
}

}  // namespace nbx::tables
