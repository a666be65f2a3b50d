// The statement entry points that answer with text: the condition of a
// CREATE RULE, the value of a CREATE DEFAULT, and the column of a
// "column IS NOT NULL" condition.

#include <string>
#include <string_view>
#include <variant>

#include "export_support.h"
#include "expression.h"
#include "parse_driver.h"
#include "qmparser/qmparser.h"
#include "statements.h"

namespace {

// The text after AS without trailing blanks, tabs and line ends, and without
// one final ";" (blanks before it stay).
std::string body_without_terminator(std::string_view body) {
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\r' || body.back() == '\n')) {
        body.remove_suffix(1);
    }
    if (!body.empty() && body.back() == ';') body.remove_suffix(1);
    return std::string(body);
}

// Runs the statement list; every statement of the wanted kind, in order, sets
// the output to its body. A list without one leaves the output untouched.
template <class Statement>
bool take_body_of(const std::string& text, std::string& output, bool keep_message_on_failure) {
    auto outcome = qmparser::run_parse<qmparser::sql_stmt_list>(qmparser::parse_sql_stmt_list, text);
    if (!outcome.read_whole_text()) {
        if (!keep_message_on_failure) qmparser::set_last_message(std::move(outcome.message));
        return false;
    }
    for (const qmparser::sql_stmt& statement : outcome.result) {
        if (const auto* wanted = std::get_if<Statement>(&statement.statement)) {
            output = body_without_terminator(wanted->body);
        }
    }
    if (keep_message_on_failure) qmparser::set_last_message(std::move(outcome.message));
    return true;
}

}  // namespace

bool qmparser_parse_create_rule_stmt(const std::string& text, std::string& condition) {
    return qmparser::answer_without_exceptions(
        [&] { return take_body_of<qmparser::create_rule_stmt>(text, condition, false); });
}

// Unlike the other entry points, a failed parse leaves the last message as it
// was; a successful one replaces it.
bool qmparser_parse_create_default_stmt(const std::string& text, std::string& value) {
    return qmparser::answer_without_exceptions(
        [&] { return take_body_of<qmparser::create_default_stmt>(text, value, true); });
}

bool qmparser_parse_simple_not_null_clause(const std::string& text, std::string& column) {
    return qmparser::answer_without_exceptions([&] {
        auto outcome =
            qmparser::run_parse<qmparser::simple_not_null_clause>(qmparser::parse_simple_not_null_clause, text);
        if (!outcome.read_whole_text()) {
            qmparser::set_last_message(std::move(outcome.message));
            return false;
        }
        column = std::visit([](const auto& name) { return name.column.text; }, outcome.result.column);
        return true;
    });
}
