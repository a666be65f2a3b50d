// CREATE PROCEDURE and CREATE FUNCTION statements into the properties of an
// existing procedure or function, or, when the text is no statement of that
// kind, the routine as user-defined SQL text.

#ifndef QMPARSER_BUILDERS_ROUTINE_BUILDER_H
#define QMPARSER_BUILDERS_ROUTINE_BUILDER_H

#include "parse_driver.h"
#include "statement_tree.h"

namespace opf {
class object;
}

namespace qmparser {

// Every procedure (function) statement of a list read whole fills the
// routine in order: header comment, body, number, parameters, options,
// return type. True when the last statement is one of the kind. Otherwise,
// also for a text not read whole, the routine is marked user defined and
// keeps the whole text. Refused values are passed over.
bool build_procedure(opf::object* procedure, const parse_outcome<sql_stmt_list>& parsed);
bool build_function(opf::object* function, const parse_outcome<sql_stmt_list>& parsed);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_ROUTINE_BUILDER_H
