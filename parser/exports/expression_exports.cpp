// The expression entry points: the names an expression or a list of
// expressions uses, the text of each expression of a list, and an expression
// without its enclosing parentheses. Each answers true only when it read the
// whole text: a text that merely begins with an expression is refused, so a
// caller never takes "true with no names" for an expression that uses none.

#include <string>
#include <vector>

#include "export_support.h"
#include "expression.h"
#include "parse_driver.h"
#include "qmparser/qmparser.h"
#include "tree_walks.h"

using qmparser::embedded_obj_info;

bool qmparser_parse_expression(const std::string& text, std::vector<embedded_obj_info>& names) {
    return qmparser::answer_without_exceptions([&] {
        auto outcome = qmparser::run_parse<qmparser::expr>(qmparser::parse_expr, text);
        if (outcome.read_whole_text()) qmparser::collect_names(outcome.result, names);
        qmparser::set_last_message(std::move(outcome.message));
        return outcome.read_whole_text();
    });
}

bool qmparser_parse_expression_list(const std::string& text, std::vector<embedded_obj_info>& names) {
    return qmparser::answer_without_exceptions([&] {
        auto outcome = qmparser::run_parse<qmparser::expr_list>(qmparser::parse_expr_list, text);
        if (outcome.read_whole_text()) {
            for (const qmparser::expr& expression : outcome.result) qmparser::collect_names(expression, names);
        }
        qmparser::set_last_message(std::move(outcome.message));
        return outcome.read_whole_text();
    });
}

bool qmparser_parse_expression_list(const std::string& text, std::vector<std::string>& texts) {
    return qmparser::answer_without_exceptions([&] {
        auto outcome = qmparser::run_parse<qmparser::expr_list>(qmparser::parse_expr_list, text);
        if (outcome.read_whole_text()) {
            for (const qmparser::expr& expression : outcome.result) {
                texts.emplace_back(outcome.text_of(expression.where));
            }
        }
        qmparser::set_last_message(std::move(outcome.message));
        return outcome.read_whole_text();
    });
}

bool qmparser_parse_expression_strip_parens(const std::string& text, std::string& result) {
    return qmparser::answer_without_exceptions([&] {
        auto outcome = qmparser::run_parse<qmparser::expr>(qmparser::parse_expr, text);
        if (!outcome.read_whole_text()) {
            qmparser::set_last_message(std::move(outcome.message));
            return false;
        }
        const qmparser::parenthesized_expr* inner = qmparser::innermost_parentheses(outcome.result);
        if (inner == nullptr) return false;
        result.assign(outcome.text_of(inner->where));
        return true;
    });
}
