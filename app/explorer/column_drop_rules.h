#pragma once
// The two rules every drop of columns onto a table or a column follows,
// inside the drop's transaction: the key rule (the dropped columns join or
// leave the table's primary key) and the position rule (they take the target
// column's place, in the order the drop keeps: the table's children, its
// logical order or a leaf order list).

#include <cstdint>
#include <vector>

#include "object_drops.h"

namespace opf {
class object;
}  // namespace opf

namespace qm::explorer {

// The target column's place in the drop's order; -1 without a target column
// (a drop on the table) or when the column has no place in that order.
std::int64_t columnDropPosition(const opf::object* table, const opf::object* targetColumn,
                                const ColumnDropOrder& order);

// Column by column, stopping at the first refusal: with addToKey a column
// that may be a key member joins the key (made when the table has none);
// with removeFromKey a key column leaves it when the key lets it go; with
// neither and logicalOrder, a target column in the key pulls non-key columns
// into it and one outside the key pushes key columns out.
[[nodiscard]] bool applyColumnKeyRule(opf::object* table, const opf::object* targetColumn,
                                      const std::vector<opf::object*>& columns, const ColumnDropOrder& order);

// Moves the columns one after another to `position` in the drop's order (the
// place advancing past each column that came from behind it); nothing for -1.
[[nodiscard]] bool applyColumnPositionRule(opf::object* table, const std::vector<opf::object*>& columns,
                                           std::int64_t position, const ColumnDropOrder& order);

}  // namespace qm::explorer
