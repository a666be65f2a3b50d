// The grammar of PostgreSQL access-privilege lists (aclitem texts):
// "grantee=letters/grantor" items separated by ",".

#ifndef QMPARSER_GRAMMAR_PRIVILEGES_H
#define QMPARSER_GRAMMAR_PRIVILEGES_H

#include "cursor.h"
#include "statement_tree.h"

namespace qmparser {

bool parse_psql_privs_strings(cursor& c, psql_privs_strings& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_PRIVILEGES_H
