// The statement grammar: view statements (with the SELECT read by the select
// grammar, or taken as raw text), CREATE RULE, CREATE DEFAULT and the
// statement list that the statement entry points run.

#ifndef QMPARSER_GRAMMAR_STATEMENTS_H
#define QMPARSER_GRAMMAR_STATEMENTS_H

#include "cursor.h"
#include "statement_tree.h"

namespace qmparser {

bool parse_create_view_stmt(cursor& c, create_view_stmt& out);
bool parse_create_view_stmt_for_select(cursor& c, create_view_stmt_for_select& out);
bool parse_create_rule_stmt(cursor& c, create_rule_stmt& out);
bool parse_create_default_stmt(cursor& c, create_default_stmt& out);
bool parse_sql_stmt_list(cursor& c, sql_stmt_list& out);

// Skips, then takes every remaining character as it stands: the body of a
// routine, trigger, rule or default, or the SELECT text of a view.
std::string take_rest(cursor& c);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_STATEMENTS_H
