// The PostgreSQL parser: one entry point of the parser library per operation.

#include "psql_parser.h"

namespace dbf {

bool PSQL_parser::parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return qmparser_parse_expression(text, refs);
}

bool PSQL_parser::parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return qmparser_parse_expression_list(text, refs);
}

bool PSQL_parser::parse_view_statement(opf::object* view, const std::string& text,
                                       std::vector<view_reference>& references,
                                       std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                                       int) {
    return qmparser_parse_view_stmt(view, text, references, expressions, select_text);
}

bool PSQL_parser::parse_privileges(std::string& privileges, opf::object* owner) {
    return qmparser_parse_psql_privs(privileges, owner);
}

}  // namespace dbf
