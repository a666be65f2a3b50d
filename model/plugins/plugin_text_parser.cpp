// The plug-ins' parsers answering the domain library's parses. The plug-ins'
// parsers keep no message of their own: a failed parse is reported in the
// domain's own words.

#include "plugins/plugin_text_parser.h"

#include <string>
#include <utility>

#include "dbf/parser.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"

namespace nbx::plugins {
namespace {

// Clauses that are lists of expressions.
bool isListClause(std::uint32_t expression_type) {
    return expression_type == meta_type::group_by || expression_type == meta_type::order_by ||
           expression_type == meta_type::connect_by;
}

constexpr const char* no_parser_text = "No SQL parser is available for the model's database.";

}  // namespace

dbf::parser* plugin_text_parser::parserOf(std::uint32_t database_kind) {
    boost::shared_ptr<dbf::parser>& held = parsers_[database_kind];
    if (!held) (void)NBXDBFInterfaces::loadDBParserInterface(database_kind, held);  // false leaves it empty
    return held.get();
}

bool plugin_text_parser::parseExpression(std::uint32_t database_kind, std::uint32_t expression_type,
                                         std::string_view text, std::vector<NBXParsedReference>& references,
                                         std::string& error) {
    dbf::parser* parser = parserOf(database_kind);
    if (parser == nullptr) {
        error = no_parser_text;
        return false;
    }
    std::vector<dbf::parser::embedded_obj_info> names;
    const std::string whole(text);
    const bool parsed = isListClause(expression_type) ? parser->parse_expression_list(whole, names)
                                                      : parser->parse_expression(whole, names);
    if (!parsed) {
        error = "The SQL text could not be parsed.";
        return false;
    }
    references.clear();
    references.reserve(names.size());
    for (dbf::parser::embedded_obj_info& name : names)
        references.push_back({std::move(name.schema), std::move(name.table), std::move(name.column)});
    return true;
}

bool plugin_text_parser::parseViewStatement(std::uint32_t database_kind, opf::object* view, std::string_view text,
                                            std::vector<std::pair<std::uint32_t, std::string>>& tables,
                                            std::vector<view_expression>& expressions, std::string& error) {
    dbf::parser* parser = parserOf(database_kind);
    if (parser == nullptr) {
        error = no_parser_text;
        return false;
    }
    std::vector<dbf::parser::view_reference> read;
    std::vector<dbf::parser::sql_expression_text_info> made;
    if (!parser->parse_view_statement(view, std::string(text), read, made, nullptr, 0)) {
        error = "The view's SQL text could not be read as selects.";
        return false;
    }
    tables = std::move(read);
    expressions.clear();
    expressions.reserve(made.size());
    for (dbf::parser::sql_expression_text_info& record : made)
        expressions.push_back({record.object_id, std::move(record.alias), std::move(record.sql_text)});
    return true;
}

}  // namespace nbx::plugins
