// The exported entry points of the SQL parser library QMParser and the result
// records that cross its boundary.
//
// Every entry point parses the whole text it is given; it never throws and
// never reads outside the text. The text of the last parse error is kept for
// qmparser_last_message. The library keeps that text process-wide: call the
// entry points from one thread at a time.

#ifndef QMPARSER_QMPARSER_H
#define QMPARSER_QMPARSER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qmparser {

// A name that an expression refers to: schema.table.column, table.column or
// column. Parts the text does not give are empty; quotes are removed. The
// front-end framework knows this record as dbf::parser::embedded_obj_info.
struct embedded_obj_info {
    std::string schema;
    std::string table;
    std::string column;

    friend bool operator==(const embedded_obj_info&, const embedded_obj_info&) = default;
};

// One SQL expression object that a view build created: its object id, the
// alias written after the expression (quotes removed, empty when none) and the
// expression's SQL text. The front-end framework knows this record as
// dbf::parser::sql_expression_text_info.
struct sql_expression_text_info {
    std::uint32_t object_id = 0;
    std::string alias;
    std::string sql_text;
};

// The longest SQL text an entry point reads, and how deeply its parts may
// nest; longer or deeper text is refused with an error text.
inline constexpr std::size_t max_text_length = 8u * 1024u * 1024u;
inline constexpr int max_nesting_depth = 256;

}  // namespace qmparser

// The column references of one expression, in source order, appended to names.
// True when the whole text is one expression (which may use no column).
bool qmparser_parse_expression(const std::string& text, std::vector<qmparser::embedded_obj_info>& names);

// The column references of a comma-separated list of expressions, in source
// order. True when the whole text is such a list.
bool qmparser_parse_expression_list(const std::string& text, std::vector<qmparser::embedded_obj_info>& names);

// The text of each expression of a comma-separated list, without the commas
// and the blanks around them. True when the whole text is such a list.
bool qmparser_parse_expression_list(const std::string& text, std::vector<std::string>& texts);

// The expression inside every pair of parentheses that enclose the whole
// text: "((a + b))" gives "a + b". False, with result untouched, when the text
// is not one expression enclosed in parentheses.
bool qmparser_parse_expression_strip_parens(const std::string& text, std::string& result);

// The condition after AS of a CREATE RULE statement, without trailing blanks
// and one final ";". False when the text is not a statement list.
bool qmparser_parse_create_rule_stmt(const std::string& text, std::string& condition);

// The value after AS of a CREATE DEFAULT statement, trimmed like a rule's
// condition. False when the text is not a statement list.
bool qmparser_parse_create_default_stmt(const std::string& text, std::string& value);

// The column name of a condition "column IS NOT NULL" (the last part of a
// qualified name, quotes removed). False when the text is anything else.
bool qmparser_parse_simple_not_null_clause(const std::string& text, std::string& column);

// The error text of the last parse that kept one; empty when there was none.
std::string qmparser_last_message();

#endif  // QMPARSER_QMPARSER_H
