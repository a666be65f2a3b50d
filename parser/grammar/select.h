// The SELECT grammar: compound selects, select cores, result columns, the
// FROM clause with joins and table sources, WHERE, GROUP BY, ORDER BY and
// LIMIT.

#ifndef QMPARSER_GRAMMAR_SELECT_H
#define QMPARSER_GRAMMAR_SELECT_H

#include "cursor.h"
#include "select_tree.h"

namespace qmparser {

bool parse_select_stmt_list(cursor& c, select_stmt_list& out);
bool parse_select_stmt(cursor& c, select_stmt& out);
bool parse_select_core_select(cursor& c, select_core_select& out);
bool parse_from_clause(cursor& c, from_clause& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_SELECT_H
