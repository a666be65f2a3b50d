// The grammar of PostgreSQL access-privilege lists (the text of an aclitem
// array without its braces): "grantee=letters/grantor" items separated by
// ",", each as the server writes it: bare, or as an array element in double
// quotes with backslash escapes. Role names are read as the server writes
// them: bare (keywords and leading digits included) or in double quotes.

#ifndef QMPARSER_GRAMMAR_PRIVILEGES_H
#define QMPARSER_GRAMMAR_PRIVILEGES_H

#include "cursor.h"
#include "statement_tree.h"

namespace qmparser {

bool parse_psql_privs_strings(cursor& c, psql_privs_strings& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_PRIVILEGES_H
