#include "routines.h"

#include <utility>

#include "expression.h"
#include "lexical.h"
#include "statements.h"

namespace qmparser {

namespace {

// "CREATE", optionally "OR ALTER".
bool parse_create_or_alter(cursor& c) {
    if (!c.keyword("CREATE")) return false;
    checkpoint or_alter(c);
    if (c.keyword("OR") && c.keyword("ALTER")) or_alter.commit();
    return true;
}

// An optional "=" and default expression, read and dropped.
void skip_default_value(cursor& c) {
    checkpoint cp(c);
    expr dropped;
    if (c.token('=') && parse_expr(c, dropped)) cp.commit();
}

// The optional size of a parameter type: "(" a number or MAX, optionally ","
// and a second number, ")". Without the ")" nothing of it is consumed.
void parse_type_size(cursor& c, proc_type& out) {
    checkpoint cp(c);
    if (!c.token('(')) return;
    std::optional<numeric_literal> first;
    numeric_literal number;
    if (parse_numeric_literal(c, number)) {
        first = std::move(number);
    } else if (!c.keyword("MAX")) {
        return;
    }
    std::optional<numeric_literal> second;
    {
        checkpoint comma(c);
        numeric_literal size;
        if (c.token(',') && parse_numeric_literal(c, size)) {
            second = std::move(size);
            comma.commit();
        }
    }
    if (!c.token(')')) return;
    if (first) out.first_size = std::move(first);
    if (second) out.second_size = std::move(second);
    cp.commit();
}

bool parse_proc_type(cursor& c, proc_type& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    c.keyword("AS");
    if (!parse_table_identifier(c, out.type_name)) return false;
    parse_type_size(c, out);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_function_param_type(cursor& c, proc_type& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("TABLE")) {
        if (!parse_table_identifier(c, out.type_name)) return false;
        parse_type_size(c, out);
    }
    out.where = c.record(start);
    return cp.commit();
}

// The span of a parameter or option runs on over the blanks and comments
// that its optional parts skipped, so a comment after a parameter stays with
// its text. Each optional part therefore skips before it is tried.
bool parse_procedure_param(cursor& c, procedure_param& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.token('@') || !parse_identifier(c, out.name) || !parse_proc_type(c, out.type)) return false;
    c.skip();
    c.keyword("VARYING");
    c.skip();
    skip_default_value(c);
    c.skip();
    if (!c.keyword("OUTPUT")) c.keyword("OUT");
    c.skip();
    c.keyword("READONLY");
    out.where = c.record(start);
    return cp.commit();
}

bool parse_function_param(cursor& c, function_param& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.token('@') || !parse_identifier(c, out.name) || !parse_function_param_type(c, out.type)) return false;
    c.skip();
    skip_default_value(c);
    c.skip();
    c.keyword("READONLY");
    out.where = c.record(start);
    return cp.commit();
}

// "EXECUTE AS name", or "EXEC AS name" where the short form is allowed.
bool parse_execute_as(cursor& c, bool short_form_allowed, identifier& principal) {
    checkpoint cp(c);
    if (!c.keyword("EXECUTE") && !(short_form_allowed && c.keyword("EXEC"))) return false;
    if (!c.keyword("AS") || !parse_identifier(c, principal)) return false;
    return cp.commit();
}

bool parse_procedure_option(cursor& c, statement_option& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("ENCRYPTION") && !c.keyword("RECOMPILE") && !parse_execute_as(c, true, out.execute_as)) {
        return false;
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_function_option(cursor& c, statement_option& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    const auto words = [&c](std::initializer_list<std::string_view> sequence) {
        checkpoint all(c);
        for (std::string_view word : sequence) {
            if (!c.keyword(word)) return false;
        }
        return all.commit();
    };
    const bool read = c.keyword("ENCRYPTION") || c.keyword("SCHEMABINDING") ||
                      words({"RETURNS", "NULL", "ON", "NULL", "INPUT"}) || words({"CALLED", "ON", "NULL", "INPUT"}) ||
                      parse_execute_as(c, true, out.execute_as) || (words({"INLINE"}) && [&c] {
                          checkpoint setting(c);
                          if (c.token('=') && (c.keyword("ON") || c.keyword("OFF"))) return setting.commit();
                          return false;
                      }());
    if (!read) return false;
    out.where = c.record(start);
    return cp.commit();
}

// One or more items separated by ","; a "," not followed by an item ends the
// list before it.
template <class Item, class Rule>
bool parse_comma_list(cursor& c, Rule rule, std::vector<Item>& out) {
    Item first;
    if (!rule(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        Item next;
        if (!c.token(',') || !rule(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

// "WITH" and a list of options; nothing is consumed when no option follows.
template <class Rule>
void parse_with_options(cursor& c, Rule rule, std::optional<std::vector<statement_option>>& out) {
    checkpoint cp(c);
    std::vector<statement_option> options;
    if (c.keyword("WITH") && parse_comma_list(c, rule, options)) {
        out = std::move(options);
        cp.commit();
    }
}

bool parse_keyword_span(cursor& c, std::initializer_list<std::string_view> words, span& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    for (std::string_view word : words) {
        if (!c.keyword(word)) return false;
    }
    out = c.record(start);
    return cp.commit();
}

bool parse_trigger_scope(cursor& c, trigger_scope& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_table_identifier(c, out.table) && !c.keyword("DATABASE")) {
        checkpoint all_server(c);
        if (!c.keyword("ALL") || !c.keyword("SERVER")) return false;
        all_server.commit();
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_dml_trigger_option(cursor& c, statement_option& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("ENCRYPTION") && !parse_execute_as(c, false, out.execute_as)) return false;
    out.where = c.record(start);
    return cp.commit();
}

bool parse_trigger_event(cursor& c, span& out) {
    return parse_keyword_span(c, {"INSERT"}, out) || parse_keyword_span(c, {"UPDATE"}, out) ||
           parse_keyword_span(c, {"DELETE"}, out);
}

bool parse_referencing_option(cursor& c, trigger_referencing_option& out) {
    struct form {
        std::string_view word;
        referencing_kind kind;
    };
    // Tried as OLD, NEW, PARENT.
    static constexpr form forms[] = {
        {"OLD", referencing_kind::old_as}, {"NEW", referencing_kind::new_as}, {"PARENT", referencing_kind::parent_as}};
    for (const form& f : forms) {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        identifier alias;
        if (c.keyword(f.word) && c.keyword("AS") && parse_identifier(c, alias)) {
            out.kind = f.kind;
            out.alias = std::move(alias);
            out.where = c.record(start);
            return cp.commit();
        }
    }
    return false;
}

}  // namespace

bool parse_create_procedure_stmt(cursor& c, create_procedure_stmt& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_create_or_alter(c) || !(c.keyword("PROCEDURE") || c.keyword("PROC")) ||
        !parse_table_identifier(c, out.name)) {
        return false;
    }
    {
        checkpoint number(c);
        integer_literal value;
        if (c.token(';') && parse_integer_literal(c, value)) {
            out.number = std::move(value);
            number.commit();
        }
    }
    {
        std::vector<procedure_param> params;
        if (parse_comma_list(c, parse_procedure_param, params)) out.params = std::move(params);
    }
    parse_with_options(c, parse_procedure_option, out.options);
    {
        span replication;
        if (parse_keyword_span(c, {"FOR", "REPLICATION"}, replication)) out.for_replication = replication;
    }
    if (!c.keyword("AS")) return false;
    out.body = take_rest(c);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_create_function_stmt(cursor& c, create_function_stmt& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_create_or_alter(c) || !c.keyword("FUNCTION") || !parse_table_identifier(c, out.name) || !c.token('(')) {
        return false;
    }
    {
        std::vector<function_param> params;
        if (parse_comma_list(c, parse_function_param, params)) out.params = std::move(params);
    }
    if (!c.token(')') || !c.keyword("RETURNS") || !parse_function_param_type(c, out.return_type)) return false;
    parse_with_options(c, parse_function_option, out.options);
    c.keyword("AS");
    out.body = take_rest(c);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_create_trigger_stmt(cursor& c, create_trigger_stmt& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("CREATE") || !c.keyword("TRIGGER") || !parse_table_identifier(c, out.name) || !c.keyword("ON") ||
        !parse_trigger_scope(c, out.scope)) {
        return false;
    }
    {
        checkpoint with(c);
        if (c.keyword("WITH")) {
            statement_option option;
            while (parse_dml_trigger_option(c, option)) {
                out.options.push_back(std::move(option));
                option = statement_option{};
            }
            if (!out.options.empty()) with.commit();
        }
    }
    if (!parse_keyword_span(c, {"FOR"}, out.fire) && !parse_keyword_span(c, {"AFTER"}, out.fire) &&
        !parse_keyword_span(c, {"INSTEAD", "OF"}, out.fire)) {
        return false;
    }
    if (!parse_comma_list(c, parse_trigger_event, out.events)) return false;
    {
        span append;
        if (parse_keyword_span(c, {"WITH", "APPEND"}, append)) out.with_append = append;
        span replication;
        if (parse_keyword_span(c, {"NOT", "FOR", "REPLICATION"}, replication)) out.not_for_replication = replication;
    }
    if (!c.keyword("AS")) return false;
    out.body = take_rest(c);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_trigger_referencing(cursor& c, trigger_referencing& out) {
    checkpoint cp(c);
    if (!c.keyword("REFERENCING")) return false;
    trigger_referencing options;
    trigger_referencing_option option;
    while (parse_referencing_option(c, option)) {
        options.push_back(std::move(option));
        option = trigger_referencing_option{};
    }
    if (options.empty()) return false;
    out = std::move(options);
    return cp.commit();
}

}  // namespace qmparser
