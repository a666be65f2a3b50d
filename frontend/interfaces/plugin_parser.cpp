// The plug-ins' parser: one entry point of the parser library per operation,
// its records handed on in the parser interface's own.

#include "dbf/plugin_parser.h"

#include <cctype>

#include "qmparser/qmparser.h"

namespace dbf {
namespace {

using names_parse = bool (*)(const std::string&, std::vector<qmparser::embedded_obj_info>&);

// The names appended to `refs`, as the interface appends them; `refs` is
// left as it was when the parse fails.
bool parsed_names(names_parse parse, const std::string& text, std::vector<parser::embedded_obj_info>& refs) {
    std::vector<qmparser::embedded_obj_info> names;
    if (!parse(text, names)) return false;
    refs.reserve(refs.size() + names.size());
    for (qmparser::embedded_obj_info& name : names)
        refs.push_back({std::move(name.schema), std::move(name.table), std::move(name.column)});
    return true;
}

// Whether the text is a statement of its own (CREATE ...) rather than the
// bare query a view keeps as its user-defined SQL.
bool is_create_statement(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text.size() - start < 6) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(text[start + i])) != "CREATE"[i]) return false;
    return true;
}

}  // namespace

bool plugin_parser::parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return parsed_names(&qmparser_parse_expression, text, refs);
}

bool plugin_parser::parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) {
    return parsed_names(&qmparser_parse_expression_list, text, refs);
}

bool plugin_parser::parse_view_statement(opf::object* view, const std::string& text,
                                         std::vector<view_reference>& references,
                                         std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                                         int) {
    // A view's own SQL is its query, as the templates write it after the
    // statement's head; the library reads whole statements.
    if (!is_create_statement(text))
        return view_statement(view, "CREATE VIEW foo AS " + text, references, expressions, select_text);
    return view_statement(view, text, references, expressions, select_text);
}

bool plugin_parser::view_statement(opf::object* view, const std::string& statement,
                                   std::vector<view_reference>& references,
                                   std::vector<sql_expression_text_info>& expressions, std::string* select_text) {
    std::vector<qmparser::sql_expression_text_info> made;
    const bool parsed = qmparser_parse_view_stmt(view, statement, references, made, select_text);
    expressions.reserve(expressions.size() + made.size());
    for (qmparser::sql_expression_text_info& record : made)
        expressions.push_back({record.object_id, std::move(record.alias), std::move(record.sql_text)});
    return parsed;
}

}  // namespace dbf
