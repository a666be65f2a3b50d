#pragma once
// How the window lists the columns of tables at the moment: the diagram of
// the active diagram window, the Model Explorer's column sort ("SortColumns":
// 0 alphabetical, 1 generation order, 2 as on the active diagram, 3 key
// columns first), and from both whether columns go in their logical order.

namespace opf {
class object;
}

namespace qm::pages {

// The diagram (model view) of the active diagram window; null without one.
const opf::object* activeDiagram();
// The Model Explorer's column sort; -1 when the window has no Model Explorer.
int explorerColumnSort();
// Columns in logical order (key columns first): as the active diagram's
// perspective shows them, else when the Model Explorer lists key columns first.
bool isLogicalColumnOrder();

}  // namespace qm::pages
