#pragma once
// Small reads the column-order operations and hooks share. Internal to the
// table semantics.

#include <cstdint>
#include <unordered_set>

#include "hooks/tables/table_property_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::tables::column_order {

// The model's database is Logical or Conceptual: there the physical and the
// logical orders are independent.
bool inLogicalModel(const opf::object* table);
// The table is rewriting one order from the other (59 held locally).
bool beingSynced(const opf::object* table);
// The sync option is on for the table.
bool syncOptionOn(const opf::object* table);
// The number of elements of 225.
std::uint32_t logicalOrderSize(const opf::object* table);
// The columns of the table's primary key, for membership tests without a
// scan of the key per column.
std::unordered_set<const opf::object*> primaryKeyColumns(const opf::object* table);
// The number of columns of the key; 0 for a null key.
std::uint32_t keyColumnCount(const opf::object* key);
// A child of the column types whose order the table keeps (7, 63, 119).
bool isOrderedColumn(const opf::object* child);

// Sets the marker 59 on the table, runs the step, and deletes the marker:
// the order hooks leave alone what the step rewrites. False when any of the
// three is refused.
template <class Step>
bool whileSyncing(opf::object* table, Step step) {
    if (!table->set_property(property::order_being_synced, opf::bool_property(true))) return false;
    if (!step()) return false;
    return table->delete_property(property::order_being_synced);
}

}  // namespace nbx::tables::column_order
