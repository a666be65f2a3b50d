#include "expression.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "lexical.h"
#include "select.h"
#include "select_tree.h"

namespace qmparser {

namespace {

bool parse_operand(cursor& c, expr& out);

// "(" expr ")": the node's span covers the parentheses, the inner node's span
// only what they enclose.
bool parse_parenthesized(cursor& c, expr& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.peek() != '(' || c.paren_known_to_fail(start)) return false;
    c.advance();
    auto inner = std::make_unique<parenthesized_expr>();
    c.skip();
    const std::size_t inner_start = c.pos();
    if (parse_expr(c, inner->inner)) {
        inner->where = c.record(inner_start);
        if (c.token(')')) {
            out.node = std::move(inner);
            out.where = c.record(start);
            return cp.commit();
        }
    }
    // An IN list after a column tries the same text as a list; when both
    // fail, each level of nesting would otherwise read the levels inside it
    // twice, and the work would double with every level.
    if (!c.limit_hit()) c.paren_fails(start);
    return false;
}

// An optional "-", a column name not followed by "(", and an optional IN list
// that is read and dropped.
bool parse_column_reference(cursor& c, expr& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.peek() == '-') c.advance();
    column_identifier column;
    if (!parse_column_identifier(c, column)) return false;
    const std::size_t column_end = c.pos();
    if (c.token('(')) return false;  // a name followed by "(" is a call
    c.restore(column_end);
    {
        checkpoint in_list(c);
        if (c.keyword("IN")) {
            c.skip();
            const std::size_t paren = c.pos();
            expr_list dropped;
            if (c.token('(') && parse_expr_list(c, dropped) && c.token(')')) {
                in_list.commit();
            } else if (!c.limit_hit()) {
                // What the list cannot read, "(" expr ")" cannot read either:
                // the IN operator tried next need not read it again.
                c.paren_fails(paren);
            }
        }
    }
    out.node = std::move(column);
    out.where = c.record(start);
    return cp.commit();
}

// An operand that is read and dropped: a sub-select without parentheses, or
// an "@@" variable. The node keeps its empty content; its span covers the text.
bool parse_dropped_operand(cursor& c, expr& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    select_core_select subquery;
    if (parse_select_core_select(c, subquery)) {
        out.where = c.record(start);
        return cp.commit();
    }
    identifier variable;
    if (c.token("@@") && parse_identifier(c, variable)) {
        out.where = c.record(start);
        return cp.commit();
    }
    return false;
}

bool parse_operand(cursor& c, expr& out) {
    const nesting_guard guard(c);
    if (!guard) return false;
    if (parse_parenthesized(c, out)) return true;
    {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        literal_value literal;
        if (parse_literal_value(c, literal)) {
            out.node = std::move(literal);
            out.where = c.record(start);
            return cp.commit();
        }
        bind_parameter bind;
        if (parse_bind_parameter(c, bind)) {
            out.node = bind;
            out.where = c.record(start);
            return cp.commit();
        }
    }
    if (parse_column_reference(c, out)) return true;
    {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        auto call = std::make_unique<function_call>();
        if (parse_function_call(c, *call)) {
            out.node = std::move(call);
            out.where = c.record(start);
            return cp.commit();
        }
    }
    return parse_dropped_operand(c, out);
}

struct operator_entry {
    std::string_view text;
    binary_operator code;
    bool word;
};

// Tried in this order: every symbol before the shorter symbols it begins with.
constexpr std::array<operator_entry, 28> operator_table = {{
    {"||", binary_operator::concat, false},      {"*", binary_operator::multiply, false},
    {"/", binary_operator::divide, false},       {"%", binary_operator::modulo, false},
    {"+", binary_operator::plus, false},         {"-", binary_operator::minus, false},
    {">>", binary_operator::shift_right, false}, {"<<", binary_operator::shift_left, false},
    {"&", binary_operator::bit_and, false},      {"|", binary_operator::bit_or, false},
    {"<=", binary_operator::less_equal, false},  {"<>", binary_operator::less_greater, false},
    {"<", binary_operator::less, false},         {">=", binary_operator::greater_equal, false},
    {">", binary_operator::greater, false},      {"==", binary_operator::equal_equal, false},
    {"=", binary_operator::equal, false},        {"!=", binary_operator::not_equal, false},
    {"IS NOT", binary_operator::is_not, true},   {"IS", binary_operator::is, true},
    {"IN", binary_operator::in, true},           {"LIKE", binary_operator::like, true},
    {"GLOB", binary_operator::glob, true},       {"MATCH", binary_operator::match, true},
    {"REGEXP", binary_operator::regexp, true},   {"AND", binary_operator::logical_and, true},
    {"OR", binary_operator::logical_or, true},   {"BETWEEN", binary_operator::between, true},
}};

bool parse_case_form(cursor& c) {
    checkpoint cp(c);
    if (!c.keyword("CASE")) return false;
    {
        checkpoint operand(c);
        expr dropped;
        if (parse_expr(c, dropped)) operand.commit();
    }
    for (;;) {
        checkpoint clause(c);
        expr condition;
        expr result;
        if (!c.keyword("WHEN") || !parse_expr(c, condition) || !c.keyword("THEN") || !parse_expr(c, result)) break;
        clause.commit();
    }
    {
        checkpoint otherwise(c);
        expr dropped;
        if (c.keyword("ELSE") && parse_expr(c, dropped)) otherwise.commit();
    }
    if (!c.keyword("END")) return false;
    return cp.commit();
}

bool parse_cast_form(cursor& c) {
    checkpoint cp(c);
    expr dropped;
    type_name type;
    if (!c.keyword("CAST") || !c.token('(') || !parse_expr(c, dropped) || !c.keyword("AS") ||
        !parse_type_name(c, type) || !c.token(')')) {
        return false;
    }
    return cp.commit();
}

bool parse_left_right_form(cursor& c) {
    checkpoint cp(c);
    if (!c.keyword("RIGHT") && !c.keyword("LEFT")) return false;
    expr text;
    expr count;
    if (!c.token('(') || !parse_expr(c, text) || !c.token(',') || !parse_expr(c, count) || !c.token(')')) {
        return false;
    }
    return cp.commit();
}

bool parse_function_params(cursor& c, function_params& out) {
    {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        function_params_expr_list list;
        list.distinct = c.keyword("DISTINCT");
        if (parse_expr_list(c, list.arguments)) {
            list.where = c.record(start);
            out = std::move(list);
            return cp.commit();
        }
    }
    {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        if (c.token('*')) {
            out = function_params_row{c.record(start)};
            return cp.commit();
        }
    }
    c.skip();
    out = function_params_none{c.record(c.pos())};
    return true;
}

// The type word: letters, with blanks and comments between them dropped.
bool parse_type_word(cursor& c, std::string& out) {
    std::string word;
    for (;;) {
        const std::size_t before = c.pos();
        c.skip();
        if (!is_letter(c.peek())) {
            c.restore(before);
            break;
        }
        word.push_back(c.peek());
        c.advance();
    }
    if (word.empty()) return false;
    out = std::move(word);
    return true;
}

}  // namespace

bool parse_expr(cursor& c, expr& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t first_start = c.pos();
    expr first;
    if (!parse_operand(c, first)) return false;
    // Most expressions are one operand: the chain's lists are made only when
    // an operator follows.
    std::vector<expr> operands;
    std::vector<binary_operator> operators;
    std::vector<std::size_t> starts;
    for (;;) {
        checkpoint step(c);
        binary_operator op{};
        if (!parse_binary_operator(c, op)) break;
        c.skip();
        const std::size_t start = c.pos();
        expr next;
        if (!parse_operand(c, next)) break;
        step.commit();
        operators.push_back(op);
        operands.push_back(std::move(next));
        starts.push_back(start);
    }
    if (operators.empty()) {
        out = std::move(first);
        return cp.commit();
    }
    // Each operator takes the whole rest of the chain as its right side.
    expr tail = std::move(operands.back());
    for (std::size_t i = operators.size(); i-- > 0;) {
        auto node = std::make_unique<binary_operation>();
        const std::size_t start = i == 0 ? first_start : starts[i - 1];
        node->where = c.record(start);
        node->left = i == 0 ? std::move(first) : std::move(operands[i - 1]);
        node->op = operators[i];
        node->right = std::move(tail);
        expr combined;
        combined.node = std::move(node);
        combined.where = c.record(start);
        tail = std::move(combined);
    }
    out = std::move(tail);
    return cp.commit();
}

bool parse_expr_list(cursor& c, expr_list& out) {
    expr first;
    if (!parse_expr(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        expr next;
        if (!c.token(',') || !parse_expr(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

bool parse_binary_operator(cursor& c, binary_operator& out) {
    for (const operator_entry& entry : operator_table) {
        checkpoint cp(c);
        bool matched = false;
        if (!entry.word) {
            matched = c.token(entry.text);
        } else if (entry.code == binary_operator::is_not) {
            matched = c.keyword("IS") && c.keyword("NOT");
        } else {
            matched = c.keyword(entry.text);
        }
        if (matched) {
            out = entry.code;
            return cp.commit();
        }
    }
    return false;
}

bool parse_function_call(cursor& c, function_call& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    {
        checkpoint named(c);
        table_identifier name;
        const bool is_isnull = c.keyword("ISNULL");
        if (is_isnull || parse_table_identifier(c, name)) {
            function_params params;
            if (c.token('(') && parse_function_params(c, params) && c.token(')')) {
                if (!is_isnull) out.name = std::move(name);
                out.params = std::move(params);
                out.where = c.record(start);
                named.commit();
                return cp.commit();
            }
        }
    }
    if (parse_cast_form(c) || parse_case_form(c) || parse_left_right_form(c)) {
        out.where = c.record(start);
        return cp.commit();
    }
    return false;
}

bool parse_type_name(cursor& c, type_name& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    std::string word;
    if (!parse_type_word(c, word)) return false;
    const std::size_t word_end = c.pos();
    numeric_literal first;
    numeric_literal second;
    if (c.token('(') && parse_numeric_literal(c, first)) {
        const std::size_t after_first = c.pos();
        if (c.token(',') && parse_numeric_literal(c, second) && c.token(')')) {
            out.lower = std::move(first);
            out.upper = std::move(second);
        } else {
            c.restore(after_first);
            if (c.token(')')) {
                out.lower.reset();
                out.upper = std::move(first);
            } else {
                c.restore(word_end);
            }
        }
    } else {
        c.restore(word_end);
    }
    if (c.pos() == word_end) {
        out.lower.reset();
        out.upper.reset();
    }
    out.type = std::move(word);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_simple_not_null_clause(cursor& c, simple_not_null_clause& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    column_identifier column;
    if (!parse_column_identifier(c, column) || !c.keyword("IS") || !c.keyword("NOT") || !c.keyword("NULL")) {
        return false;
    }
    out.column = std::move(column);
    out.where = c.record(start);
    return cp.commit();
}

}  // namespace qmparser
