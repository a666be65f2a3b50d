#include "lexical.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace qmparser {

namespace {

// The reserved words, sorted for binary search. An unquoted identifier may
// not spell one of them as a whole word, in any letter case.
constexpr std::array<std::string_view, 123> reserved_words = {
    "ABORT",
    "ADD",
    "AFTER",
    "ALL",
    "ALTER",
    "ANALYZE",
    "AND",
    "AS",
    "ASC",
    "ATTACH",
    "AUTOINCREMENT",
    "BEFORE",
    "BEGIN",
    "BETWEEN",
    "BY",
    "CASCADE",
    "CASE",
    "CAST",
    "CHECK",
    "COLLATE",
    "COLUMN",
    "COMMIT",
    "CONFLICT",
    "CONSTRAINT",
    "CREATE",
    "CROSS",
    "CURRENT_DATE",
    "CURRENT_TIME",
    "CURRENT_TIMESTAMP",
    "DATABASE",
    "DEFAULT",
    "DEFERRABLE",
    "DEFERRED",
    "DELETE",
    "DESC",
    "DETACH",
    "DISTINCT",
    "DROP",
    "EACH",
    "ELSE",
    "END",
    "ESCAPE",
    "EXCEPT",
    "EXCLUSIVE",
    "EXISTS",
    "EXPLAIN",
    "FAIL",
    "FOR",
    "FOREIGN",
    "FROM",
    "FULL",
    "GLOB",
    "GROUP",
    "HAVING",
    "IF",
    "IGNORE",
    "IMMEDIATE",
    "IN",
    "INDEX",
    "INDEXED",
    "INITIALLY",
    "INNER",
    "INSERT",
    "INSTEAD",
    "INTERSECT",
    "INTO",
    "IS",
    "ISNULL",
    "JOIN",
    "KEY",
    "LEFT",
    "LIKE",
    "LIMIT",
    "MATCH",
    "NATURAL",
    "NO",
    "NOT",
    "NOTNULL",
    "NULL",
    "OF",
    "OFFSET",
    "ON",
    "OR",
    "ORDER",
    "OUTER",
    "PLAN",
    "PRAGMA",
    "PRIMARY",
    "QUERY",
    "RAISE",
    "RECURSIVE",
    "REFERENCES",
    "REGEXP",
    "REINDEX",
    "RELEASE",
    "RENAME",
    "REPLACE",
    "RESTRICT",
    "RIGHT",
    "ROLLBACK",
    "ROW",
    "SAVEPOINT",
    "SELECT",
    "SET",
    "TABLE",
    "TEMP",
    "TEMPORARY",
    "THEN",
    "TO",
    "TRANSACTION",
    "TRIGGER",
    "UNION",
    "UNIQUE",
    "UPDATE",
    "USING",
    "VACUUM",
    "VALUES",
    "VIEW",
    "VIRTUAL",
    "WHEN",
    "WHERE",
    "WITH",
    "WITHOUT",
};
constexpr std::size_t longest_reserved_word = 17;  // CURRENT_TIMESTAMP

static_assert(std::is_sorted(reserved_words.begin(), reserved_words.end()));

// Reads a quoted identifier: the opening quote, the name as it stands (any
// character but the closing quote, blanks and comment openers included) and
// the closing quote. A doubled closing quote stands for one quote character
// of the name. An empty name is none.
bool parse_quoted_identifier(cursor& c, char open, char close, quote_kind kind, identifier& out) {
    checkpoint cp(c);
    const std::size_t start = c.pos();
    if (c.peek() != open) return false;
    c.advance();
    std::string name;
    for (;;) {
        if (c.at_end()) return false;
        const std::string_view rest = c.text().substr(c.pos());
        const std::size_t quote = rest.find(close);
        if (quote == std::string_view::npos) return false;
        name.append(rest.substr(0, quote));
        c.advance(quote + 1);
        if (c.peek() != close) break;
        name.push_back(close);
        c.advance();
    }
    if (name.empty()) return false;
    out.text = std::move(name);
    out.quotes = kind;
    out.where = c.record(start);
    return cp.commit();
}

// A decimal number with its own optional sign, or NaN or infinity, read at the
// position without skipping. digits_only tells whether it was written as
// digits alone, so that an integer literal may stand for it.
bool read_real_number(cursor& c, double& value, bool& digits_only) {
    checkpoint cp(c);
    bool negative = false;
    if (c.peek() == '+' || c.peek() == '-') {
        negative = c.peek() == '-';
        c.advance();
    }
    digits_only = false;
    auto word_here = [&c](std::string_view word) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (to_upper(c.peek(i)) != word[i]) return false;
        }
        return !is_ialnum(c.peek(word.size()));  // "info" and "nancy" are names, not numbers
    };
    if (to_upper(c.peek()) == 'N' && to_upper(c.peek(1)) == 'A' && to_upper(c.peek(2)) == 'N' &&
        (c.peek(3) == '(' || !is_ialnum(c.peek(3)))) {
        c.advance(3);
        if (c.peek() == '(') {
            const std::size_t close = c.text().find(')', c.pos());
            if (close != std::string_view::npos) c.restore(close + 1);
        }
        value = std::numeric_limits<double>::quiet_NaN();
        if (negative) value = -value;
        return cp.commit();
    }
    for (std::string_view word : {std::string_view("INFINITY"), std::string_view("INF")}) {
        if (word_here(word)) {
            c.advance(word.size());
            value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return cp.commit();
        }
    }
    const std::size_t number_start = c.pos();
    std::size_t integer_digits = 0;
    while (is_digit(c.peek())) c.advance(), ++integer_digits;
    bool point = false;
    std::size_t fraction_digits = 0;
    if (c.peek() == '.') {
        point = true;
        c.advance();
        while (is_digit(c.peek())) c.advance(), ++fraction_digits;
    }
    if (integer_digits == 0 && fraction_digits == 0) return false;
    bool exponent = false;
    if (c.peek() == 'e' || c.peek() == 'E') {
        exponent = true;
        c.advance();
        if (c.peek() == '+' || c.peek() == '-') c.advance();
        if (!is_digit(c.peek())) return false;  // an exponent marker without digits is no real number
        while (is_digit(c.peek())) c.advance();
    }
    const std::string_view written = c.text().substr(number_start, c.pos() - number_start);
    double magnitude = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: overflow with a positive exponent, else underflow.
        const std::size_t marker = written.find_first_of("eE");
        const bool tiny = marker != std::string_view::npos && marker + 1 < written.size() && written[marker + 1] == '-';
        magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc() || end != written.data() + written.size()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    digits_only = !point && !exponent;
    return cp.commit();
}

// A signed decimal integer read at the position without skipping; fails
// outside the signed 32-bit range.
bool read_integer(cursor& c, std::int64_t& value) {
    checkpoint cp(c);
    bool negative = false;
    if (c.peek() == '+' || c.peek() == '-') {
        negative = c.peek() == '-';
        c.advance();
    }
    if (!is_digit(c.peek())) return false;
    std::int64_t magnitude = 0;
    while (is_digit(c.peek())) {
        magnitude = magnitude * 10 + (c.peek() - '0');
        if (magnitude > std::int64_t{1} << 32) return false;  // far beyond 32 bits: no need to read on
        c.advance();
    }
    value = negative ? -magnitude : magnitude;
    return cp.commit();
}

bool fits_int32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

float to_float(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN() * (std::signbit(value) ? -1.0f : 1.0f);
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The optional leading "-" of a literal, with blanks and comments allowed
// after it. It negates the number.
bool read_leading_minus(cursor& c) {
    if (c.peek() != '-') return false;
    c.advance();
    c.skip();
    return true;
}

bool parse_function_literal(cursor& c, function_literal& out) {
    c.skip();
    const std::size_t start = c.pos();
    struct form {
        std::string_view word;
        function_literal_code code;
    };
    static constexpr std::array<form, 4> forms = {{
        {"CURRENT_DATE", function_literal_code::current_date},
        {"CURRENT_TIMESTAMP", function_literal_code::current_timestamp},
        {"CURRENT_TIME", function_literal_code::current_time},
        {"GETDATE()", function_literal_code::getdate},
    }};
    for (const form& f : forms) {
        if (c.keyword(f.word)) {
            out.code = f.code;
            out.where = c.record(start);
            return true;
        }
    }
    return false;
}

}  // namespace

bool is_reserved_word(std::string_view word) {
    if (word.empty() || word.size() > longest_reserved_word) return false;
    std::array<char, longest_reserved_word> upper{};
    for (std::size_t i = 0; i < word.size(); ++i) upper[i] = to_upper(word[i]);
    return std::binary_search(reserved_words.begin(), reserved_words.end(),
                              std::string_view(upper.data(), word.size()));
}

bool at_reserved_word(cursor& c) {
    const std::size_t start = c.pos();
    c.skip();
    std::size_t end = c.pos();
    while (end < c.text().size() && is_ialnum(c.text()[end])) ++end;
    const bool reserved = is_reserved_word(c.text().substr(c.pos(), end - c.pos()));
    c.restore(start);
    return reserved;
}

bool parse_identifier(cursor& c, identifier& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (is_letter(c.peek()) && !at_reserved_word(c)) {
        while (!c.at_end() && is_ialnum(c.peek())) c.advance();
        out.text.assign(c.text().substr(start, c.pos() - start));
        out.quotes = quote_kind::none;
        out.where = c.record(start);
        return cp.commit();
    }
    if (parse_quoted_identifier(c, '"', '"', quote_kind::double_quotes, out) ||
        parse_quoted_identifier(c, '[', ']', quote_kind::square_brackets, out) ||
        parse_quoted_identifier(c, '`', '`', quote_kind::back_ticks, out)) {
        return cp.commit();
    }
    return false;
}

bool parse_identifier_list(cursor& c, identifier_list& out) {
    identifier first;
    if (!parse_identifier(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        identifier next;
        if (!c.token(',') || !parse_identifier(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

bool parse_table_identifier(cursor& c, table_identifier& out) {
    checkpoint cp(c);
    identifier first;
    if (!parse_identifier(c, first)) return false;
    {
        checkpoint dot(c);
        identifier second;
        if (c.token('.') && parse_identifier(c, second)) {
            out = schema_table_identifier{std::move(first), std::move(second)};
            dot.commit();
            return cp.commit();
        }
    }
    out = simple_table_identifier{std::move(first)};
    return cp.commit();
}

bool parse_column_identifier(cursor& c, column_identifier& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    identifier parts[3];
    if (!parse_identifier(c, parts[0])) return false;
    std::size_t count = 1;
    std::size_t end = c.pos();
    while (count < 3) {
        checkpoint dot(c);
        if (!c.token('.') || !parse_identifier(c, parts[count])) break;
        dot.commit();
        ++count;
        end = c.pos();
    }
    c.restore(end);
    const span where = c.record(start);
    if (count == 3) {
        out = schema_column_identifier{where, std::move(parts[0]), std::move(parts[1]), std::move(parts[2])};
    } else if (count == 2) {
        out = table_column_identifier{where, std::move(parts[0]), std::move(parts[1])};
    } else {
        out = simple_column_identifier{where, std::move(parts[0])};
    }
    return cp.commit();
}

bool parse_integer_literal(cursor& c, integer_literal& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    const bool negate = read_leading_minus(c);
    std::int64_t value = 0;
    if (!read_integer(c, value)) return false;
    if (negate) value = -value;
    if (!fits_int32(value)) return false;
    out.value = static_cast<std::int32_t>(value);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_numeric_literal(cursor& c, numeric_literal& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    const bool negate = read_leading_minus(c);
    const std::size_t number_start = c.pos();
    double real = 0;
    bool digits_only = false;
    if (read_real_number(c, real, digits_only)) {
        const std::size_t number_end = c.pos();
        if (digits_only) {
            c.restore(number_start);
            std::int64_t integer = 0;
            if (read_integer(c, integer) && c.pos() == number_end && fits_int32(negate ? -integer : integer)) {
                out = integer_literal{c.record(start), static_cast<std::int32_t>(negate ? -integer : integer)};
                return cp.commit();
            }
            c.restore(number_end);
        }
        out = floating_point_literal{c.record(start), to_float(negate ? -real : real)};
        return cp.commit();
    }
    c.restore(cp.start());
    integer_literal integer;
    if (!parse_integer_literal(c, integer)) return false;
    out = std::move(integer);
    return cp.commit();
}

bool parse_string_literal(cursor& c, string_literal& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.peek() == 'N') c.advance();  // a national string; only the span tells
    if (c.peek() != '\'') return false;
    c.advance();
    std::string body;
    while (!c.at_end() && is_printable(c.peek())) {
        if (c.peek() == '\'') {
            if (c.peek(1) != '\'') break;
            c.advance();  // a doubled quote stands for one quote
        }
        body.push_back(c.peek());
        c.advance();
    }
    if (!c.token('\'')) return false;
    out.text = std::move(body);
    out.kind = 1;
    out.where = c.record(start);
    return cp.commit();
}

bool parse_literal_value(cursor& c, literal_value& out) {
    numeric_literal number;
    if (parse_numeric_literal(c, number)) {
        out = std::move(number);
        return true;
    }
    string_literal text;
    if (parse_string_literal(c, text)) {
        out = std::move(text);
        return true;
    }
    {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        if (c.keyword("NULL")) {
            out = null_literal{c.record(start)};
            return cp.commit();
        }
    }
    function_literal function;
    if (parse_function_literal(c, function)) {
        out = function;
        return true;
    }
    return false;
}

bool parse_bind_parameter(cursor& c, bind_parameter& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.token('?')) return false;
    out.where = c.record(start);
    return cp.commit();
}

}  // namespace qmparser
