// The result records of the SELECT grammar: compound selects, select cores,
// result columns, the FROM clause with its joins and table sources, GROUP BY,
// ORDER BY and LIMIT.

#ifndef QMPARSER_GRAMMAR_SELECT_TREE_H
#define QMPARSER_GRAMMAR_SELECT_TREE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "syntax_tree.h"

namespace qmparser {

struct select_stmt;
struct join_clause;
struct table_or_subquery;

struct result_column_all {
    span where;
};
struct result_column_table {
    span where;
    table_identifier table;
};
struct result_column_expr {
    span where;
    expr expression;
    std::optional<identifier> alias;
};
using result_column = std::variant<result_column_all, result_column_table, result_column_expr>;

enum class join_type : std::int32_t { none = 0, left = 1, left_outer = 2, inner = 3, cross = 4 };
struct join_operator {
    bool natural = false;
    join_type type = join_type::none;
};

struct join_constraint_expr {
    expr condition;
};
struct join_constraint_columns {
    identifier_list columns;
};
struct join_constraint_omitted {};
using join_constraint = std::variant<join_constraint_expr, join_constraint_columns, join_constraint_omitted>;

enum class index_hint : std::int32_t { none = 0, indexed_by = 1, not_indexed = 2 };
struct table_or_subquery_index {
    std::optional<identifier> name;
    index_hint kind = index_hint::none;
};

struct aliased_table_identifier {
    table_identifier table;
    std::optional<identifier> alias;
};
struct table_or_subquery_table {
    aliased_table_identifier table;
    table_or_subquery_index index;
};
struct table_or_subquery_sublist {
    std::vector<table_or_subquery> sources;
};
struct table_or_subquery_join {
    std::unique_ptr<join_clause> clause;
};
struct table_or_subquery_select {
    std::unique_ptr<select_stmt> select;
    std::optional<identifier> alias;
};
struct table_or_subquery {
    std::variant<table_or_subquery_table, table_or_subquery_sublist, table_or_subquery_join, table_or_subquery_select>
        source;
};

struct join {
    join_operator op;
    table_or_subquery source;
    join_constraint constraint;
};
struct join_clause {
    table_or_subquery first;
    std::vector<join> joins;
};

// A FROM clause is a comma list of sources or, when a join follows the first
// source, one join clause.
using table_or_subquery_list = std::vector<table_or_subquery>;
using from_clause = std::variant<table_or_subquery_list, join_clause>;

struct groupby_clause {
    expr_list expressions;
    std::optional<expr> having;
};

enum class select_type : std::int32_t { distinct = 0, all = 1, none = 2 };
struct select_core_select {
    span where;
    select_type type = select_type::none;
    std::vector<result_column> columns;
    std::optional<from_clause> from;
    std::optional<expr> where_condition;
    std::optional<groupby_clause> group_by;
};

struct expr_list_list {
    span where;
    std::vector<expr_list> rows;
};
struct select_core_values {
    expr_list_list rows;
};
struct select_core {
    span where;
    std::variant<select_core_select, select_core_values> core;
};

enum class direction_type : std::int32_t { asc = 0, desc = 1, none = 2 };
struct ordering_term {
    span where;
    expr expression;
    direction_type direction = direction_type::none;
};
struct ordering_term_list {
    span where;
    std::vector<ordering_term> terms;
};
struct orderby_clause {
    span where;
    ordering_term_list terms;
};
struct limit_clause {
    span where;
    expr first;
    std::optional<expr> second;
};

struct select_stmt {
    span where;
    select_core core;
    std::optional<orderby_clause> order_by;
    std::optional<limit_clause> limit;
};

// The operator of a compound select is read back from its text ("UNION ALL",
// "EXCEPT", ...).
struct select_union_operator {
    span where;
};
struct secondary_select_stmt {
    span where;
    select_union_operator op;
    select_stmt select;
};
struct select_stmt_list {
    select_stmt first;
    std::vector<secondary_select_stmt> rest;
};

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_SELECT_TREE_H
