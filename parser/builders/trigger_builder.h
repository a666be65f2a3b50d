// A CREATE TRIGGER statement, or a REFERENCING clause, into the properties of
// an existing trigger. Nothing is created.

#ifndef QMPARSER_BUILDERS_TRIGGER_BUILDER_H
#define QMPARSER_BUILDERS_TRIGGER_BUILDER_H

#include "parse_driver.h"
#include "statement_tree.h"

namespace opf {
class object;
}

namespace qmparser {

// Every trigger statement of the list, in order, sets the scope (DATABASE or
// ALL SERVER; a table scope sets nothing), EXECUTE AS, ENCRYPTION, the events
// as written, NOT FOR REPLICATION, WITH APPEND and the body; a later one
// overwrites an earlier one. Refused values are passed over.
void build_trigger(opf::object* trigger, const parse_outcome<sql_stmt_list>& parsed);

// NEW AS and OLD AS names in written order (PARENT AS keeps nothing). False
// at the first name the trigger refuses; the names after it are not set.
bool build_trigger_referencing(opf::object* trigger, const trigger_referencing& options);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_TRIGGER_BUILDER_H
