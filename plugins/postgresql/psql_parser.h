#pragma once
// The PostgreSQL parser: the parser library's entry points, answered as they
// answer, and the privilege lists the server writes (aclitem arrays).

#include <string>
#include <vector>

#include "dbf/parser.h"

namespace dbf {

class PSQL_parser : public parser {
public:
    explicit PSQL_parser(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    bool option_flag() const override { return option_flag_; }
    std::string option_text() const override { return option_text_; }
    bool parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) override;
    bool parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) override;
    bool parse_view_statement(opf::object* view, const std::string& text, std::vector<view_reference>& references,
                              std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                              int reserved) override;
    // A privilege list such as "{alice=arw/bob}" becomes the object privileges
    // of `owner`.
    virtual bool parse_privileges(std::string& privileges, opf::object* owner);

private:
    std::string option_text_;
    bool option_flag_ = true;
    unsigned database_type_;
};

}  // namespace dbf
