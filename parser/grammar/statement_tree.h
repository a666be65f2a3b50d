// The result records of the statement grammar: view, trigger, procedure,
// function, rule and default statements, the statement list, the REFERENCING
// clause of a trigger and PostgreSQL access-privilege lists.

#ifndef QMPARSER_GRAMMAR_STATEMENT_TREE_H
#define QMPARSER_GRAMMAR_STATEMENT_TREE_H

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "select_tree.h"
#include "syntax_tree.h"

namespace qmparser {

struct view_column_def {
    span where;
    identifier name;
};

// The head that both view rules read: name, column list and WITH options.
struct view_head {
    table_identifier name;
    std::optional<std::vector<view_column_def>> columns;
    span columns_where;
    std::optional<identifier_list> options;
};

struct create_view_stmt {
    span where;
    view_head head;
    select_stmt_list select;
    span select_where;
    std::uint8_t check_option = 0;
};

// A view statement whose SELECT is taken as raw text: everything after AS.
struct create_view_stmt_for_select {
    span where;
    view_head head;
    std::string select_text;
};

// An option of a routine or trigger: ENCRYPTION, RECOMPILE, EXECUTE AS ...;
// only EXECUTE AS fills execute_as. Which keyword option it was is read from
// the option's text.
struct statement_option {
    span where;
    identifier execute_as;
};

struct proc_type {
    span where;
    table_identifier type_name;  // empty for a function's TABLE type
    std::optional<numeric_literal> first_size;
    std::optional<numeric_literal> second_size;
};

struct procedure_param {
    span where;
    identifier name;
    proc_type type;
};

struct create_procedure_stmt {
    span where;
    table_identifier name;
    std::optional<integer_literal> number;
    std::optional<std::vector<procedure_param>> params;
    std::optional<std::vector<statement_option>> options;
    std::optional<span> for_replication;
    std::string body;
};

struct function_param {
    span where;
    identifier name;
    proc_type type;
};

struct create_function_stmt {
    span where;
    table_identifier name;
    std::optional<std::vector<function_param>> params;
    proc_type return_type;
    std::optional<std::vector<statement_option>> options;
    std::string body;
};

struct trigger_scope {
    span where;
    table_identifier table;  // empty for DATABASE and ALL SERVER
};

struct create_trigger_stmt {
    span where;
    table_identifier name;
    trigger_scope scope;
    std::vector<statement_option> options;
    span fire;                 // FOR, AFTER or INSTEAD OF
    std::vector<span> events;  // INSERT, UPDATE, DELETE
    std::optional<span> with_append;
    std::optional<span> not_for_replication;
    std::string body;
};

enum class referencing_kind : std::int32_t { new_as = 0, old_as = 1, parent_as = 2 };
struct trigger_referencing_option {
    span where;
    referencing_kind kind = referencing_kind::new_as;
    identifier alias;
};
using trigger_referencing = std::vector<trigger_referencing_option>;

// CREATE RULE and CREATE DEFAULT: the name and the text after AS.
struct create_rule_stmt {
    span where;
    table_identifier name;
    std::string body;
};
struct create_default_stmt {
    span where;
    table_identifier name;
    std::string body;
};

enum class statement_kind : std::size_t {
    select = 0,
    view = 1,
    trigger = 2,
    procedure = 3,
    function = 4,
    rule = 5,
    default_value = 6
};
struct sql_stmt {
    span where;
    std::variant<select_stmt, create_view_stmt, create_trigger_stmt, create_procedure_stmt, create_function_stmt,
                 create_rule_stmt, create_default_stmt>
        statement;

    statement_kind kind() const { return static_cast<statement_kind>(statement.index()); }
};
using sql_stmt_list = std::vector<sql_stmt>;

// One item of a PostgreSQL access-privilege list, "grantee=letters/grantor".
// An item without grantee grants to PUBLIC. The grant-option mark "*" after
// a letter is read and passed over: the letter is granted all the same.
struct psql_privs_item {
    identifier grantee;
    std::string letters;
    identifier grantor;
};
using psql_privs_strings = std::vector<psql_privs_item>;

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_STATEMENT_TREE_H
