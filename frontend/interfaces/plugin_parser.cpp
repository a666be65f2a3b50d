// The plug-ins' parser: one entry point of the parser library per operation.

#include "dbf/plugin_parser.h"

namespace dbf {

bool plugin_parser::parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return qmparser_parse_expression(text, refs);
}

bool plugin_parser::parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return qmparser_parse_expression_list(text, refs);
}

bool plugin_parser::parse_view_statement(opf::object* view, const std::string& text,
                                         std::vector<view_reference>& references,
                                         std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                                         int) {
    return qmparser_parse_view_stmt(view, text, references, expressions, select_text);
}

}  // namespace dbf
