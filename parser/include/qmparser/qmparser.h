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
#include <utility>
#include <vector>

namespace opf {
class object;
}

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

// A table that a view build read in a FROM clause: the id of the Select From
// object made for it and the table's name as "schema.name" (the dot stands
// also when the schema is empty). The caller resolves the name.
using table_reference = std::pair<std::uint32_t, std::string>;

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

// --- Entry points that build model objects ------------------------------------
//
// Each edits the model inside a transaction of its own, nested in the
// caller's open transaction when there is one: undo takes a build back
// whole. A value or object the model refuses is rolled back alone and passed
// over, unless the entry point says otherwise. A null object answers false.

// Reads a CREATE VIEW statement into the view: its options, the header
// comment, its Select (which the view must own) with the Expression Column,
// Select From, Where, Group By, Having and Order By objects, and one more
// Select per further SELECT of a compound statement. Appends the tables read
// and the SQL texts of the created objects for the caller to resolve and
// store. A SELECT the model cannot hold (a FROM clause with joins,
// sub-selects or nested lists) builds nothing: every object and value of
// the build is rolled back, nothing is appended, the last message says why,
// and the answer is false. select_text, when given, receives the SELECT
// text, also when the statement is not read whole, so that the caller can
// keep the view as SQL text.
bool qmparser_parse_view_stmt(opf::object* view, std::string text, std::vector<qmparser::table_reference>& tables,
                              std::vector<qmparser::sql_expression_text_info>& expressions, std::string* select_text);

// Reads a CREATE TRIGGER statement into the trigger: scope, options,
// events, flags and body. True also when the text holds no trigger
// statement; false when it is not a statement list.
bool qmparser_parse_trigger_stmt(opf::object* trigger, std::string text);

// Reads "REFERENCING OLD AS o NEW AS n ..." into the trigger's correlation
// names. Stops with false at the first name the trigger refuses.
bool qmparser_parse_trigger_referencing_clause(opf::object* trigger, std::string text);

// Reads a CREATE PROCEDURE (or CREATE FUNCTION) statement into the routine:
// header comment, body, number, parameters, options and, for a function, the
// return type. When the text is not a statement of that kind the routine
// becomes user-defined SQL holding the whole text, and the answer is false.
bool qmparser_parse_create_procedure_stmt(opf::object* procedure, const std::string& text);
bool qmparser_parse_create_function_stmt(opf::object* function, const std::string& text);

// Reads a PostgreSQL access-privilege list ("{grantee=letters/grantor,...}")
// as the server writes an aclitem array: an item in double quotes with
// backslash escapes is unquoted first; a role name stands bare (SQL keywords
// and leading digits or "_" included) or in double quotes. Gives each role of
// the model named by a grantee (names compared exactly: PostgreSQL role
// names are case-sensitive) the Object Privileges its letters grant on the
// object, making only those it lacks. A letter granted with the grant option
// ("r*") is granted. Grants to PUBLIC and to names that are no role of the
// model are passed over. One enclosing pair of braces is removed from the
// caller's text. An empty text, and an empty list "{}", answer true.
bool qmparser_parse_psql_privs(std::string& privileges, opf::object* object);

// The error text of the last parse that kept one; empty when there was none.
std::string qmparser_last_message();

#endif  // QMPARSER_QMPARSER_H
