#pragma once
// The pages of a view's SELECT (its select list, FROM items and clauses) and
// of an expression column, registered with the property sheet by the class
// names its page plan uses.

namespace qm::pages {

void registerSelectPages();

}  // namespace qm::pages
