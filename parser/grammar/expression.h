// The expression rules: one expression, lists of expressions, the operands
// (parenthesised expressions, literals, bind parameters, column references,
// function calls and the built-in forms ISNULL, CAST, CASE, LEFT and RIGHT),
// the binary operators, the data type of CAST, and "column IS NOT NULL".
//
// An expression is an operand, optionally followed by a binary operator and a
// further expression: every operator groups to the right with equal strength.
// Each operand is read once and the chain is collected in a loop, so the work
// grows with the length of the text, not with two to the power of its depth.

#ifndef QMPARSER_GRAMMAR_EXPRESSION_H
#define QMPARSER_GRAMMAR_EXPRESSION_H

#include "cursor.h"
#include "syntax_tree.h"

namespace qmparser {

bool parse_expr(cursor& c, expr& out);
bool parse_expr_list(cursor& c, expr_list& out);
bool parse_binary_operator(cursor& c, binary_operator& out);
bool parse_function_call(cursor& c, function_call& out);
bool parse_type_name(cursor& c, type_name& out);
bool parse_simple_not_null_clause(cursor& c, simple_not_null_clause& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_EXPRESSION_H
