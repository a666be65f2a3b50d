// The routine and trigger grammar: CREATE PROCEDURE, CREATE FUNCTION and
// CREATE TRIGGER heads with their parameters, types and options (the body
// after the head is raw text), and the REFERENCING clause of a trigger.

#ifndef QMPARSER_GRAMMAR_ROUTINES_H
#define QMPARSER_GRAMMAR_ROUTINES_H

#include "cursor.h"
#include "statement_tree.h"

namespace qmparser {

bool parse_create_procedure_stmt(cursor& c, create_procedure_stmt& out);
bool parse_create_function_stmt(cursor& c, create_function_stmt& out);
bool parse_create_trigger_stmt(cursor& c, create_trigger_stmt& out);
bool parse_trigger_referencing(cursor& c, trigger_referencing& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_ROUTINES_H
