// The DB2 parser's own operations.

#include "db2_parser.h"

#include "nbx/meta_type_ids.h"

namespace dbf {

bool db2_parser::parse_trigger_text(opf::object* trigger, std::string& text) {
    return qmparser_parse_trigger_stmt(trigger, text);
}

bool db2_parser::parse_routine_text(opf::object* routine, std::string& text, unsigned meta_type) {
    if (meta_type == nbx::meta_type::function) return qmparser_parse_create_function_stmt(routine, text);
    return qmparser_parse_create_procedure_stmt(routine, text);
}

}  // namespace dbf
