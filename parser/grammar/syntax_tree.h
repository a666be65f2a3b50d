// The result records of the lexical and expression rules: source spans,
// identifiers and qualified names, literals, and the expression tree.
//
// Every record that a rule fills when it matches begins with a span: two
// indexes into the position table of its parse, -1 while not recorded. A
// record's text is the input between the two positions.

#ifndef QMPARSER_GRAMMAR_SYNTAX_TREE_H
#define QMPARSER_GRAMMAR_SYNTAX_TREE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qmparser {

struct span {
    std::int32_t first = -1;
    std::int32_t last = -1;

    bool recorded() const { return first >= 0 && last >= 0; }
};

// How an identifier was written.
enum class quote_kind : std::int32_t { none = 0, double_quotes = 2, square_brackets = 3, back_ticks = 4 };

struct identifier {
    span where;
    std::string text;  // as written, without the quotes
    quote_kind quotes = quote_kind::none;
};
using identifier_list = std::vector<identifier>;

struct schema_table_identifier {
    identifier schema;
    identifier name;
};
struct simple_table_identifier {
    identifier name;
};
using table_identifier = std::variant<schema_table_identifier, simple_table_identifier>;

struct schema_column_identifier {
    span where;
    identifier schema;
    identifier table;
    identifier column;
};
struct table_column_identifier {
    span where;
    identifier table;
    identifier column;
};
struct simple_column_identifier {
    span where;
    identifier column;
};
using column_identifier = std::variant<schema_column_identifier, table_column_identifier, simple_column_identifier>;

struct string_literal {
    span where;
    std::string text;       // the characters between the quotes; a doubled quote is one quote
    std::int32_t kind = 1;  // always 1
};
struct integer_literal {
    span where;
    std::int32_t value = 0;
};
struct floating_point_literal {
    span where;
    float value = 0;
};
using numeric_literal = std::variant<integer_literal, floating_point_literal>;
struct null_literal {
    span where;
};
enum class function_literal_code : std::int32_t {
    current_time = 0,
    current_date = 1,
    current_timestamp = 2,
    getdate = 3
};
struct function_literal {
    span where;
    function_literal_code code = function_literal_code::current_time;
};
using literal_value = std::variant<string_literal, numeric_literal, null_literal, function_literal>;

struct bind_parameter {
    span where;
};

struct binary_operation;
struct function_call;
struct parenthesized_expr;

// One expression: a literal, a bind parameter, a column reference, a binary
// operation, a function call or a parenthesised expression. The last three
// are owned through a pointer. A new node is an unrecorded empty string
// literal; an operand that the grammar reads and drops (a sub-select, an "@@"
// variable) leaves it so, while the node's own span covers the dropped text.
//
// Binary operations group to the right, so a long chain of operators is a
// deep right spine: the destructor takes it apart in a loop, and every walk
// over the tree follows it in a loop too. Only the nesting of parentheses,
// calls and sub-selects recurses, and the grammar bounds that nesting.
struct expr {
    enum kind : std::size_t { literal = 0, bind = 1, column = 2, binary = 3, call = 4, parenthesized = 5 };
    using node_type = std::variant<literal_value, bind_parameter, column_identifier, std::unique_ptr<binary_operation>,
                                   std::unique_ptr<function_call>, std::unique_ptr<parenthesized_expr>>;

    node_type node;
    span where;

    expr();
    expr(expr&&) noexcept;
    expr& operator=(expr&&) noexcept;
    expr(const expr&) = delete;
    expr& operator=(const expr&) = delete;
    ~expr();

    std::size_t kind_index() const { return node.index(); }
};
using expr_list = std::vector<expr>;

// Binary operator codes, in the numbering of the operator set.
enum class binary_operator : std::int32_t {
    concat = 0,
    multiply = 1,
    divide = 2,
    modulo = 3,
    plus = 4,
    minus = 5,
    shift_right = 6,
    shift_left = 7,
    bit_and = 8,
    bit_or = 9,
    less = 10,
    less_equal = 11,
    greater = 12,
    greater_equal = 13,
    equal = 14,
    equal_equal = 15,
    not_equal = 16,
    less_greater = 17,
    is = 18,
    is_not = 19,
    in = 20,
    like = 21,
    glob = 22,
    match = 23,
    regexp = 24,
    logical_and = 25,
    logical_or = 26,
    between = 27
};

struct binary_operation {
    span where;
    expr left;
    binary_operator op = binary_operator::concat;
    expr right;
};

struct parenthesized_expr {
    span where;  // the text inside the parentheses
    expr inner;
};

struct function_params_expr_list {
    span where;
    bool distinct = false;
    expr_list arguments;
};
struct function_params_none {
    span where;
};
struct function_params_row {
    span where;
};
using function_params = std::variant<function_params_expr_list, function_params_none, function_params_row>;

// A call of a named function, or one of the built-in forms ISNULL, CAST,
// CASE, LEFT and RIGHT. The name stays empty for the built-in forms, and only
// ISNULL keeps its arguments.
struct function_call {
    span where;
    table_identifier name;
    function_params params;
};

// The data type written in CAST: the type word and up to two bounds.
struct type_name {
    span where;
    std::string type;
    std::optional<numeric_literal> lower;
    std::optional<numeric_literal> upper;
};

// "column IS NOT NULL".
struct simple_not_null_clause {
    span where;
    column_identifier column;
};

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_SYNTAX_TREE_H
