#pragma once
// The Oracle parser: a view's text is its bare query, triggers have a
// REFERENCING clause to read, and the reverse-engineering engines ask for the
// texts of an expression list and for simple NOT NULL conditions.

#include <string>
#include <vector>

#include "dbf/plugin_parser.h"

namespace dbf {

class oracle_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;

    // The query is parsed as the body of a whole CREATE VIEW statement; the
    // caller's SELECT-text string is left alone.
    bool parse_view_statement(opf::object* view, const std::string& text, std::vector<view_reference>& references,
                              std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                              int reserved) override;
    bool parse_trigger_referencing(opf::object* trigger, const std::string& text) override;

    // The texts of the list's expressions.
    virtual bool parse_expression_list_texts(const std::string& text, std::vector<std::string>& texts);

    // True when the text is a simple NOT NULL condition; `column` then names
    // the column it applies to.
    bool parse_simple_not_null_clause(const std::string& text, std::string& column);
};

}  // namespace dbf
