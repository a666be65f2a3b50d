#include "select.h"

#include <memory>
#include <optional>
#include <utility>

#include "expression.h"
#include "lexical.h"

namespace qmparser {

namespace {

bool parse_table_or_subquery(cursor& c, table_or_subquery& out);

// An optional "AS" followed by the alias; a lone "AS" is not consumed.
void parse_optional_alias(cursor& c, std::optional<identifier>& alias) {
    checkpoint cp(c);
    c.keyword("AS");
    identifier name;
    if (parse_identifier(c, name)) {
        alias = std::move(name);
        cp.commit();
    }
}

bool parse_select_union_operator(cursor& c, select_union_operator& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.keyword("UNION")) {
        // The blanks before an absent ALL stay inside the operator's span.
        c.skip();
        c.keyword("ALL");
    } else if (!c.keyword("EXCEPT") && !c.keyword("INTERSECT") && !c.keyword("MINUS")) {
        return false;
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_result_column(cursor& c, result_column& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.token('*')) {
        out = result_column_all{c.record(start)};
        return cp.commit();
    }
    {
        checkpoint table_all(c);
        table_identifier table;
        if (parse_table_identifier(c, table) && c.token('.') && c.token('*')) {
            out = result_column_table{c.record(start), std::move(table)};
            table_all.commit();
            return cp.commit();
        }
    }
    result_column_expr column;
    if (!parse_expr(c, column.expression)) return false;
    parse_optional_alias(c, column.alias);
    column.where = c.record(start);
    out = std::move(column);
    return cp.commit();
}

bool parse_join_operator(cursor& c, join_operator& out) {
    checkpoint cp(c);
    join_operator op;
    op.natural = c.keyword("NATURAL");
    if (c.keyword("LEFT")) {
        op.type = c.keyword("OUTER") ? join_type::left_outer : join_type::left;
    } else if (c.keyword("INNER")) {
        op.type = join_type::inner;
    } else if (c.keyword("CROSS")) {
        op.type = join_type::cross;
    }
    if (!c.keyword("JOIN")) return false;
    out = op;
    return cp.commit();
}

void parse_join_constraint(cursor& c, join_constraint& out) {
    {
        checkpoint cp(c);
        join_constraint_expr on;
        if (c.keyword("ON") && parse_expr(c, on.condition)) {
            out = std::move(on);
            cp.commit();
            return;
        }
    }
    {
        checkpoint cp(c);
        join_constraint_columns using_columns;
        if (c.keyword("USING") && c.token('(') && parse_identifier_list(c, using_columns.columns) && c.token(')')) {
            out = std::move(using_columns);
            cp.commit();
            return;
        }
    }
    out = join_constraint_omitted{};
}

bool parse_join(cursor& c, join& out) {
    checkpoint cp(c);
    if (!parse_join_operator(c, out.op) || !parse_table_or_subquery(c, out.source)) return false;
    parse_join_constraint(c, out.constraint);
    return cp.commit();
}

void parse_join_list(cursor& c, std::vector<join>& joins) {
    for (;;) {
        join next;
        if (!parse_join(c, next)) return;
        joins.push_back(std::move(next));
    }
}

// The rest of a source list after its first source: any number of "," and a
// further source.
void parse_more_sources(cursor& c, table_or_subquery_list& sources) {
    for (;;) {
        checkpoint cp(c);
        table_or_subquery next;
        if (!c.token(',') || !parse_table_or_subquery(c, next)) return;
        sources.push_back(std::move(next));
        cp.commit();
    }
}

bool parse_index_hint(cursor& c, table_or_subquery_index& out) {
    {
        checkpoint cp(c);
        identifier name;
        if (c.keyword("INDEXED") && c.keyword("BY") && parse_identifier(c, name)) {
            out.name = std::move(name);
            out.kind = index_hint::indexed_by;
            return cp.commit();
        }
    }
    {
        checkpoint cp(c);
        if (c.keyword("NOT") && c.keyword("INDEXED")) {
            out.kind = index_hint::not_indexed;
            return cp.commit();
        }
    }
    return true;
}

// "(" followed by a source list, a join clause or a select. The first source
// inside is read once and then continued as a list or as a join, so nested
// parentheses are not read again for each of the three forms.
bool parse_parenthesized_source(cursor& c, table_or_subquery& out) {
    checkpoint cp(c);
    if (!c.token('(')) return false;
    const std::size_t inside = c.pos();
    table_or_subquery first;
    if (parse_table_or_subquery(c, first)) {
        const std::size_t after_first = c.pos();
        table_or_subquery_list rest;
        parse_more_sources(c, rest);
        if (c.token(')')) {
            table_or_subquery_sublist sublist;
            sublist.sources.reserve(rest.size() + 1);
            sublist.sources.push_back(std::move(first));
            for (table_or_subquery& source : rest) sublist.sources.push_back(std::move(source));
            out.source = std::move(sublist);
            return cp.commit();
        }
        c.restore(after_first);
        auto clause = std::make_unique<join_clause>();
        parse_join_list(c, clause->joins);
        if (c.token(')')) {
            clause->first = std::move(first);
            out.source = table_or_subquery_join{std::move(clause)};
            return cp.commit();
        }
    }
    if (c.limit_hit()) return false;
    c.restore(inside);
    auto select = std::make_unique<select_stmt>();
    if (!parse_select_stmt(c, *select) || !c.token(')')) return false;
    table_or_subquery_select subquery;
    subquery.select = std::move(select);
    parse_optional_alias(c, subquery.alias);
    out.source = std::move(subquery);
    return cp.commit();
}

bool parse_table_or_subquery(cursor& c, table_or_subquery& out) {
    const nesting_guard guard(c);
    if (!guard) return false;
    {
        checkpoint cp(c);
        table_or_subquery_table table;
        if (parse_table_identifier(c, table.table.table)) {
            parse_optional_alias(c, table.table.alias);
            parse_index_hint(c, table.index);
            out.source = std::move(table);
            return cp.commit();
        }
    }
    return parse_parenthesized_source(c, out);
}

bool parse_groupby_clause(cursor& c, groupby_clause& out) {
    checkpoint cp(c);
    if (!c.keyword("GROUP") || !c.keyword("BY") || !parse_expr_list(c, out.expressions)) return false;
    {
        checkpoint having(c);
        expr condition;
        if (c.keyword("HAVING") && parse_expr(c, condition)) {
            out.having = std::move(condition);
            having.commit();
        }
    }
    return cp.commit();
}

bool parse_ordering_term(cursor& c, ordering_term& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!parse_expr(c, out.expression)) return false;
    if (c.keyword("ASC")) {
        out.direction = direction_type::asc;
    } else if (c.keyword("DESC")) {
        out.direction = direction_type::desc;
    } else {
        out.direction = direction_type::none;
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_orderby_clause(cursor& c, orderby_clause& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("ORDER") || !c.keyword("BY")) return false;
    c.skip();
    const std::size_t terms_start = c.pos();
    ordering_term first;
    if (!parse_ordering_term(c, first)) return false;
    out.terms.terms.push_back(std::move(first));
    for (;;) {
        checkpoint more(c);
        ordering_term next;
        if (!c.token(',') || !parse_ordering_term(c, next)) break;
        out.terms.terms.push_back(std::move(next));
        more.commit();
    }
    out.terms.where = c.record(terms_start);
    out.where = c.record(start);
    return cp.commit();
}

bool parse_limit_clause(cursor& c, limit_clause& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("LIMIT") || !parse_expr(c, out.first)) return false;
    {
        checkpoint second(c);
        if (!c.token(',')) c.keyword("OFFSET");
        expr value;
        if (parse_expr(c, value)) {
            out.second = std::move(value);
            second.commit();
        }
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_expr_list_list(cursor& c, expr_list_list& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    for (;;) {
        checkpoint row_cp(c);
        expr_list row;
        if ((!out.rows.empty() && !c.token(',')) || !c.token('(') || !parse_expr_list(c, row) || !c.token(')')) break;
        out.rows.push_back(std::move(row));
        row_cp.commit();
    }
    if (out.rows.empty()) return false;
    out.where = c.record(start);
    return cp.commit();
}

}  // namespace

bool parse_select_core_select(cursor& c, select_core_select& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (!c.keyword("SELECT")) return false;
    if (c.keyword("DISTINCT")) {
        out.type = select_type::distinct;
    } else if (c.keyword("ALL")) {
        out.type = select_type::all;
    } else {
        out.type = select_type::none;
    }
    result_column first;
    if (!parse_result_column(c, first)) return false;
    out.columns.push_back(std::move(first));
    for (;;) {
        checkpoint more(c);
        result_column next;
        if (!c.token(',') || !parse_result_column(c, next)) break;
        out.columns.push_back(std::move(next));
        more.commit();
    }
    {
        from_clause from;
        if (parse_from_clause(c, from)) out.from = std::move(from);
    }
    {
        checkpoint where(c);
        expr condition;
        if (c.keyword("WHERE") && parse_expr(c, condition)) {
            out.where_condition = std::move(condition);
            where.commit();
        }
    }
    {
        groupby_clause group_by;
        if (parse_groupby_clause(c, group_by)) out.group_by = std::move(group_by);
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_from_clause(cursor& c, from_clause& out) {
    checkpoint cp(c);
    if (!c.keyword("FROM")) return false;
    table_or_subquery first;
    if (!parse_table_or_subquery(c, first)) return false;
    {
        // A join after the first source makes the clause one join clause;
        // otherwise it is a comma list. The first source is read once.
        checkpoint look_ahead(c);
        join_operator op;
        const bool joined = parse_join_operator(c, op);
        if (joined) {
            c.restore(look_ahead.start());
            join_clause clause;
            clause.first = std::move(first);
            parse_join_list(c, clause.joins);
            look_ahead.commit();
            out = std::move(clause);
            return cp.commit();
        }
    }
    table_or_subquery_list sources;
    sources.push_back(std::move(first));
    parse_more_sources(c, sources);
    out = std::move(sources);
    return cp.commit();
}

bool parse_select_stmt(cursor& c, select_stmt& out) {
    const nesting_guard guard(c);
    if (!guard) return false;
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    {
        select_core_select core;
        if (parse_select_core_select(c, core)) {
            out.core.core = std::move(core);
        } else {
            select_core_values values;
            if (!parse_expr_list_list(c, values.rows)) return false;
            out.core.core = std::move(values);
        }
        out.core.where = c.record(start);
    }
    {
        orderby_clause order_by;
        if (parse_orderby_clause(c, order_by)) out.order_by = std::move(order_by);
    }
    {
        limit_clause limit;
        if (parse_limit_clause(c, limit)) out.limit = std::move(limit);
    }
    out.where = c.record(start);
    return cp.commit();
}

bool parse_select_stmt_list(cursor& c, select_stmt_list& out) {
    if (!parse_select_stmt(c, out.first)) return false;
    for (;;) {
        checkpoint cp(c);
        c.skip();
        const std::size_t start = c.pos();
        secondary_select_stmt next;
        if (!parse_select_union_operator(c, next.op) || !parse_select_stmt(c, next.select)) break;
        next.where = c.record(start);
        out.rest.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

}  // namespace qmparser
