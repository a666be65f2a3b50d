#pragma once
// The SQL parser of a database family, as its front-end plug-in makes it
// ("parser_instance", shared through boost::shared_ptr): the domain library
// parses expressions stored in a model, the SELECT text of views and the
// REFERENCING clause of triggers through it, so the interface is declared
// here, below the front-end framework that implements it for every plug-in.
// The plug-ins' parsers are thin adapters over the SQL parser library's entry
// points, whose records they hand on in the records below. Objects cross
// library boundaries through their virtual tables: the order of the virtual
// operations is part of the interface and every implementation keeps it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace opf {
class object;
}

namespace dbf {

class parser {
public:
    // A possibly qualified name that parsed text refers to; a part the text
    // does not give is empty. Consumers join the second and third part with
    // "." to name a column within its table or view.
    struct embedded_obj_info {
        std::string schema;
        std::string table;
        std::string column;

        friend bool operator==(const embedded_obj_info&, const embedded_obj_info&) = default;
    };
    // One SQL expression a view's text holds, as the view parse made it: the
    // id of the expression object, the alias written after it (empty when
    // none) and its text.
    struct sql_expression_text_info {
        std::uint32_t object_id = 0;
        std::string alias;
        std::string sql_text;

        friend bool operator==(const sql_expression_text_info&, const sql_expression_text_info&) = default;
    };
    // The id of a Select From a view parse made and the table name it read,
    // "schema.name" (the dot stands also when the schema is empty).
    using view_reference = std::pair<std::uint32_t, std::string>;

    parser() = default;
    parser(const parser&) {}
    parser& operator=(const parser&) { return *this; }
    virtual ~parser() {}

    // The database type the parser was made for.
    virtual unsigned database_type() const = 0;
    // A flag of the parser object; every plug-in makes its parser with true.
    virtual bool option_flag() const = 0;
    // A text of the parser object; empty as every plug-in makes it.
    virtual std::string option_text() const = 0;
    // One SQL expression: appends the names it refers to; false on a syntax error.
    virtual bool parse_expression(const std::string& text, std::vector<embedded_obj_info>& refs) = 0;
    // The same for a comma-separated list of expressions.
    virtual bool parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& refs) = 0;
    // A view's SQL text: builds its select objects under the view and reports
    // what it read and the expressions it made; `select_text`, when given,
    // receives the SELECT part. No parser reads `reserved`.
    virtual bool parse_view_statement(opf::object* view, const std::string& text,
                                      std::vector<view_reference>& references,
                                      std::vector<sql_expression_text_info>& expressions, std::string* select_text,
                                      int reserved) = 0;
    // The REFERENCING clause of a trigger into the trigger. This default
    // parses nothing and answers true, for families without such a clause.
    virtual bool parse_trigger_referencing(opf::object* trigger, const std::string& text) {
        (void)trigger, (void)text;
        return true;
    }
};

}  // namespace dbf
