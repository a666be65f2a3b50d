#pragma once
// The SQL Server parser: the parser library's entry points, and what the
// family's reverse-engineering engine reads with it (triggers, routines,
// bound defaults and rules).

#include <string>

#include "dbf/plugin_parser.h"

namespace dbf {

// Exported, so that the reverse-engineering engine can call it by name.
class __attribute__((visibility("default"))) sql_server_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;

    // The expression without the parentheses the server wraps it in.
    virtual bool parse_expression_strip_parens(const std::string& text, std::string& expression);
    // Kept in its place among the virtual operations; reads nothing.
    virtual bool parse_reserved(const std::string& text, opf::object* owner, int flags);

    bool re_parse_trigger(opf::object* trigger, const std::string& text);
    // These three answer what the parse answered.
    bool parse_procedure(opf::object* procedure, const std::string& text);
    bool parse_function(opf::object* function, const std::string& text);
    bool parse_create_default(const std::string& text, std::string& expression);
    bool parse_create_rule(const std::string& text, std::string& condition);
};

}  // namespace dbf
