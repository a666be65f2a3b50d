// The walks over an expression tree that the expression entry points use:
// the names an expression refers to, and the expression inside enclosing
// parentheses. Neither recurses: a chain of operators may be as long as the
// text, and nesting is followed with an explicit stack.

#ifndef QMPARSER_DRIVER_TREE_WALKS_H
#define QMPARSER_DRIVER_TREE_WALKS_H

#include <string>
#include <vector>

#include "qmparser/qmparser.h"
#include "syntax_tree.h"

namespace qmparser {

// Appends the column references of the expression in source order:
// schema.table.column, table.column or column, quotes removed. Function names
// are not reported; parts the grammar drops (IN lists after a column,
// sub-selects, "@@" variables, the insides of CAST, CASE, LEFT and RIGHT)
// give no names.
void collect_names(const expr& root, std::vector<embedded_obj_info>& names);

// The innermost expression that the whole expression holds inside one or more
// pairs of parentheses; null when the expression is not parenthesised.
const parenthesized_expr* innermost_parentheses(const expr& root);

}  // namespace qmparser

#endif  // QMPARSER_DRIVER_TREE_WALKS_H
