// The Oracle parser's own operations.

#include "oracle_parser.h"

namespace dbf {

bool oracle_parser::parse_view_statement(opf::object* view, const std::string& text,
                                         std::vector<view_reference>& references,
                                         std::vector<sql_expression_text_info>& expressions, std::string*, int) {
    // The model keeps only the query of a view; the library reads statements.
    return view_statement(view, "CREATE VIEW foo AS " + text, references, expressions, nullptr);
}

bool oracle_parser::parse_trigger_referencing(opf::object* trigger, const std::string& text) {
    return qmparser_parse_trigger_referencing_clause(trigger, text);
}

bool oracle_parser::parse_expression_list_texts(const std::string& text, std::vector<std::string>& texts) {
    return qmparser_parse_expression_list(text, texts);
}

bool oracle_parser::parse_simple_not_null_clause(const std::string& text, std::string& column) {
    return qmparser_parse_simple_not_null_clause(text, column);
}

}  // namespace dbf
