#pragma once
// The parser every front-end plug-in builds on: each operation one entry
// point of the SQL parser library, answered as the parse answered. A family
// adds what its reverse-engineering engines need after these operations.

#include <string>
#include <vector>

#include "dbf/parser.h"
#include "qmparser/qmparser.h"

namespace dbf {

class plugin_parser : public parser {
public:
    explicit plugin_parser(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    bool option_flag() const override { return option_flag_; }
    std::string option_text() const override { return option_text_; }
    bool parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) override;
    bool parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) override;
    // The text and the caller's SELECT-text pointer go to the library as they are.
    bool parse_view_statement(opf::object* view, const std::string& text, std::vector<view_reference>& references,
                              std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                              int reserved) override;

protected:
    // A view statement read by the library as it stands, its expression
    // records handed on in the interface's own.
    static bool view_statement(opf::object* view, const std::string& statement, std::vector<view_reference>& references,
                               std::vector<sql_expression_text_info>& expressions, std::string* select_text);

private:
    std::string option_text_;
    bool option_flag_ = true;
    unsigned database_type_;
};

}  // namespace dbf
