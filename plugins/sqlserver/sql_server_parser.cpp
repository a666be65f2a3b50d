// The SQL Server parser's own operations, each one entry point of the parser
// library.

#include "sql_server_parser.h"

#include "qmparser/qmparser.h"

namespace dbf {

bool sql_server_parser::parse_expression_strip_parens(const std::string& text, std::string& expression) {
    return qmparser_parse_expression_strip_parens(text, expression);
}

bool sql_server_parser::parse_reserved(const std::string&, opf::object*, int) { return true; }

bool sql_server_parser::re_parse_trigger(opf::object* trigger, const std::string& text) {
    return qmparser_parse_trigger_stmt(trigger, text);
}

bool sql_server_parser::parse_procedure(opf::object* procedure, const std::string& text) {
    return qmparser_parse_create_procedure_stmt(procedure, text);
}

bool sql_server_parser::parse_function(opf::object* function, const std::string& text) {
    return qmparser_parse_create_function_stmt(function, text);
}

bool sql_server_parser::parse_create_default(const std::string& text, std::string& expression) {
    return qmparser_parse_create_default_stmt(text, expression);
}

bool sql_server_parser::parse_create_rule(const std::string& text, std::string& condition) {
    return qmparser_parse_create_rule_stmt(text, condition);
}

}  // namespace dbf
