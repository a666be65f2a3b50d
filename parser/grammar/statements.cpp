#include "statements.h"

#include <utility>

#include "lexical.h"
#include "routines.h"
#include "select.h"

namespace qmparser {

namespace {

// "CREATE", optionally "OR" and the given word, then "VIEW".
bool parse_create_view_keywords(cursor& c, std::string_view after_or) {
    if (!c.keyword("CREATE")) return false;
    {
        checkpoint or_word(c);
        if (c.keyword("OR") && c.keyword(after_or)) or_word.commit();
    }
    return c.keyword("VIEW");
}

bool parse_view_column_def(cursor& c, view_column_def& out) {
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_identifier(c, out.name)) return false;
    out.where = c.record(start);
    return true;
}

// The view's name, its optional column list and its optional WITH options,
// up to and including AS.
bool parse_view_head(cursor& c, view_head& out) {
    if (!parse_table_identifier(c, out.name)) return false;
    {
        checkpoint columns(c);
        c.skip();
        const std::size_t start = c.pos();
        std::vector<view_column_def> defs;
        view_column_def first;
        if (c.token('(') && parse_view_column_def(c, first)) {
            defs.push_back(std::move(first));
            for (;;) {
                checkpoint more(c);
                view_column_def next;
                if (!c.token(',') || !parse_view_column_def(c, next)) break;
                defs.push_back(std::move(next));
                more.commit();
            }
            if (c.token(')')) {
                out.columns = std::move(defs);
                out.columns_where = c.record(start);
                columns.commit();
            }
        }
    }
    {
        checkpoint options(c);
        identifier_list list;
        if (c.keyword("WITH") && parse_identifier_list(c, list)) {
            out.options = std::move(list);
            options.commit();
        }
    }
    return c.keyword("AS");
}

}  // namespace

std::string take_rest(cursor& c) {
    c.skip();
    std::string rest(c.text().substr(c.pos()));
    c.restore(c.text().size());
    return rest;
}

bool parse_create_view_stmt(cursor& c, create_view_stmt& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_create_view_keywords(c, "REPLACE") || !parse_view_head(c, out.head)) return false;
    c.skip();
    const std::size_t select_start = c.pos();
    if (!parse_select_stmt_list(c, out.select)) return false;
    out.select_where = c.record(select_start);
    {
        checkpoint check(c);
        if (c.keyword("WITH") && c.keyword("CHECK") && c.keyword("OPTION")) {
            out.check_option = 1;
            check.commit();
        }
    }
    c.token(';');
    out.where = c.record(start);
    return cp.commit();
}

bool parse_create_view_stmt_for_select(cursor& c, create_view_stmt_for_select& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_create_view_keywords(c, "ALTER") || !parse_view_head(c, out.head)) return false;
    out.select_text = take_rest(c);
    out.where = c.record(start);
    return cp.commit();
}

namespace {

template <class Statement>
bool parse_named_body_stmt(cursor& c, std::string_view word, Statement& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("CREATE") || !c.keyword(word) || !parse_table_identifier(c, out.name) || !c.keyword("AS")) {
        return false;
    }
    out.body = take_rest(c);
    out.where = c.record(start);
    return cp.commit();
}

// One statement of the list: the first alternative that reads wins.
template <class Statement, class Rule>
bool try_statement(cursor& c, Rule rule, sql_stmt& out) {
    Statement statement;
    if (!rule(c, statement)) return false;
    out.statement = std::move(statement);
    return true;
}

bool parse_sql_stmt(cursor& c, sql_stmt& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    const bool read = try_statement<select_stmt>(c, parse_select_stmt, out) ||
                      try_statement<create_view_stmt>(c, parse_create_view_stmt, out) ||
                      try_statement<create_trigger_stmt>(c, parse_create_trigger_stmt, out) ||
                      try_statement<create_procedure_stmt>(c, parse_create_procedure_stmt, out) ||
                      try_statement<create_function_stmt>(c, parse_create_function_stmt, out) ||
                      try_statement<create_rule_stmt>(c, parse_create_rule_stmt, out) ||
                      try_statement<create_default_stmt>(c, parse_create_default_stmt, out);
    if (!read) return false;
    out.where = c.record(start);
    return cp.commit();
}

}  // namespace

bool parse_create_rule_stmt(cursor& c, create_rule_stmt& out) { return parse_named_body_stmt(c, "RULE", out); }

bool parse_create_default_stmt(cursor& c, create_default_stmt& out) { return parse_named_body_stmt(c, "DEFAULT", out); }

bool parse_sql_stmt_list(cursor& c, sql_stmt_list& out) {
    sql_stmt first;
    if (!parse_sql_stmt(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        sql_stmt next;
        if (!c.token(';') || !parse_sql_stmt(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

}  // namespace qmparser
