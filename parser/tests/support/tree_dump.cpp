#include "tree_dump.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <variant>

namespace qmparser_test {

using namespace qmparser;

namespace {

template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

std::string float_text(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

std::string literal_code_text(function_literal_code code) {
    switch (code) {
    case function_literal_code::current_time: return "CURRENT_TIME";
    case function_literal_code::current_date: return "CURRENT_DATE";
    case function_literal_code::current_timestamp: return "CURRENT_TIMESTAMP";
    case function_literal_code::getdate: return "GETDATE()";
    }
    return "?";
}

}  // namespace

std::string escaped(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            out += "\\x";
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string operator_text(binary_operator op) {
    // Indexed by operator code.
    static constexpr std::array<std::string_view, 28> texts = {
        "||", "*",  "/",  "%",  "+",  "-",      ">>", "<<",   "&",    "|",     "<",      "<=",  ">",  ">=",
        "=",  "==", "!=", "<>", "IS", "IS NOT", "IN", "LIKE", "GLOB", "MATCH", "REGEXP", "AND", "OR", "BETWEEN"};
    const auto index = static_cast<std::size_t>(op);
    return index < texts.size() ? std::string(texts[index]) : "?";
}

void tree_dump::line(const std::string& content) {
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    out_.append(content);
    out_.push_back('\n');
}

std::string tree_dump::spanned(const span& where) const {
    if (!where.recorded()) return "{-}";
    const auto first = static_cast<std::size_t>(where.first);
    const auto last = static_cast<std::size_t>(where.last);
    if (first >= positions_.size() || last >= positions_.size() || positions_[first] > positions_[last] ||
        positions_[last] > text_.size()) {
        all_spans_in_range_ = false;
        return "{out of range}";
    }
    return "{" + escaped(text_.substr(positions_[first], positions_[last] - positions_[first])) + "}";
}

std::string tree_dump::name_of(const identifier& value) const {
    // Quoted again as it was written, the closing quote doubled inside, and
    // escaped so that a line end in a name keeps the dump one line.
    const auto quoted = [&value](char open, char close) {
        std::string text(1, open);
        for (const char c : value.text) {
            text.push_back(c);
            if (c == close) text.push_back(c);
        }
        return escaped(text + close);
    };
    switch (value.quotes) {
    case quote_kind::none: return value.text;
    case quote_kind::double_quotes: return quoted('"', '"');
    case quote_kind::square_brackets: return quoted('[', ']');
    case quote_kind::back_ticks: return quoted('`', '`');
    }
    return value.text;
}

std::string tree_dump::name_of(const table_identifier& value) const {
    return std::visit(overloaded{
                          [&](const schema_table_identifier& t) { return name_of(t.schema) + "." + name_of(t.name); },
                          [&](const simple_table_identifier& t) { return name_of(t.name); },
                      },
                      value);
}

void tree_dump::write(const identifier& value) { line("identifier " + name_of(value) + " " + spanned(value.where)); }

void tree_dump::write(const table_identifier& value) { line("table " + name_of(value)); }

void tree_dump::write(const column_identifier& value) {
    std::visit(
        overloaded{
            [&](const schema_column_identifier& c) {
                line("column " + name_of(c.schema) + "." + name_of(c.table) + "." + name_of(c.column) + " " +
                     spanned(c.where));
            },
            [&](const table_column_identifier& c) {
                line("column " + name_of(c.table) + "." + name_of(c.column) + " " + spanned(c.where));
            },
            [&](const simple_column_identifier& c) { line("column " + name_of(c.column) + " " + spanned(c.where)); },
        },
        value);
}

void tree_dump::write(const numeric_literal& value) {
    std::visit(
        overloaded{
            [&](const integer_literal& n) { line("integer " + std::to_string(n.value) + " " + spanned(n.where)); },
            [&](const floating_point_literal& n) { line("float " + float_text(n.value) + " " + spanned(n.where)); },
        },
        value);
}

void tree_dump::write(const literal_value& value) {
    std::visit(overloaded{
                   [&](const string_literal& s) { line("string '" + escaped(s.text) + "' " + spanned(s.where)); },
                   [&](const numeric_literal& n) { write(n); },
                   [&](const null_literal& n) { line("null " + spanned(n.where)); },
                   [&](const function_literal& f) {
                       line("function_literal " + literal_code_text(f.code) + " " + spanned(f.where));
                   },
               },
               value);
}

void tree_dump::write_function_call(const function_call& call) {
    const auto* plain = std::get_if<schema_table_identifier>(&call.name);
    const bool unnamed = plain != nullptr && plain->schema.text.empty() && plain->name.text.empty();
    line("call " + (unnamed ? std::string("(no name)") : name_of(call.name)) + " " + spanned(call.where));
    const indent more(depth_);
    std::visit(overloaded{
                   [&](const function_params_expr_list& p) {
                       line(std::string("arguments") + (p.distinct ? " DISTINCT " : " ") + spanned(p.where));
                       const indent arguments(depth_);
                       for (const expr& argument : p.arguments) write(argument);
                   },
                   [&](const function_params_none& p) { line("no arguments " + spanned(p.where)); },
                   [&](const function_params_row& p) { line("all rows " + spanned(p.where)); },
               },
               call.params);
}

// Recursive: the tests and the fuzz target dump only short texts. When the
// expression's own span differs from its node's (a minus or an IN list that
// was read and dropped, the parentheses around an inner expression), the
// node's line shows it too.
void tree_dump::write(const expr& value) {
    const std::size_t first_line = out_.size();
    write_node(value);
    const std::string own = spanned(value.where);
    const std::size_t line_end = out_.find('\n', first_line);
    if (line_end == std::string::npos) return;
    const std::string_view first = std::string_view(out_).substr(first_line, line_end - first_line);
    if (first.size() < own.size() || first.substr(first.size() - own.size()) != own) {
        out_.insert(line_end, " expression " + own);
    }
}

void tree_dump::write_node(const expr& value) {
    std::visit(overloaded{
                   [&](const literal_value& literal) {
                       const auto* empty = std::get_if<string_literal>(&literal);
                       if (empty != nullptr && !empty->where.recorded()) {
                           line("dropped " + spanned(value.where));
                       } else {
                           write(literal);
                       }
                   },
                   [&](const bind_parameter& b) { line("bind " + spanned(b.where)); },
                   [&](const column_identifier& c) { write(c); },
                   [&](const std::unique_ptr<binary_operation>& b) {
                       line("binary " + operator_text(b->op) + " " + spanned(b->where));
                       const indent sides(depth_);
                       write(b->left);
                       write(b->right);
                   },
                   [&](const std::unique_ptr<function_call>& call) { write_function_call(*call); },
                   [&](const std::unique_ptr<parenthesized_expr>& p) {
                       line("parens " + spanned(p->where));
                       const indent inner(depth_);
                       write(p->inner);
                   },
               },
               value.node);
}

void tree_dump::write(const expr_list& value) {
    for (const expr& e : value) {
        line("expression " + spanned(e.where));
        const indent inner(depth_);
        write(e);
    }
}

void tree_dump::write(const type_name& value) {
    line("type " + value.type + " " + spanned(value.where));
    const indent bounds(depth_);
    if (value.lower) {
        line("lower");
        const indent number(depth_);
        write(*value.lower);
    }
    if (value.upper) {
        line("upper");
        const indent number(depth_);
        write(*value.upper);
    }
}

void tree_dump::write(const simple_not_null_clause& value) {
    line("not null " + spanned(value.where));
    const indent column(depth_);
    write(value.column);
}

void tree_dump::write_optional_alias(const std::optional<identifier>& alias) {
    if (alias) line("alias " + name_of(*alias));
}

void tree_dump::write(const result_column& value) {
    std::visit(
        overloaded{
            [&](const result_column_all& c) { line("all columns " + spanned(c.where)); },
            [&](const result_column_table& c) { line("all columns of " + name_of(c.table) + " " + spanned(c.where)); },
            [&](const result_column_expr& c) {
                line("result column " + spanned(c.where));
                const indent inner(depth_);
                write(c.expression);
                write_optional_alias(c.alias);
            },
        },
        value);
}

void tree_dump::write(const table_or_subquery& value) {
    std::visit(overloaded{
                   [&](const table_or_subquery_table& t) {
                       line("table " + name_of(t.table.table));
                       const indent inner(depth_);
                       write_optional_alias(t.table.alias);
                       if (t.index.kind == index_hint::indexed_by) line("indexed by " + name_of(*t.index.name));
                       if (t.index.kind == index_hint::not_indexed) line("not indexed");
                   },
                   [&](const table_or_subquery_sublist& s) {
                       line("source list");
                       const indent inner(depth_);
                       for (const table_or_subquery& source : s.sources) write(source);
                   },
                   [&](const table_or_subquery_join& j) {
                       line("parenthesised join");
                       const indent inner(depth_);
                       write(*j.clause);
                   },
                   [&](const table_or_subquery_select& s) {
                       line("subquery");
                       const indent inner(depth_);
                       write(*s.select);
                       write_optional_alias(s.alias);
                   },
               },
               value.source);
}

void tree_dump::write(const join_clause& value) {
    write(value.first);
    static constexpr std::array<std::string_view, 5> types = {"JOIN", "LEFT JOIN", "LEFT OUTER JOIN", "INNER JOIN",
                                                              "CROSS JOIN"};
    for (const join& j : value.joins) {
        line(std::string(j.op.natural ? "NATURAL " : "") + std::string(types[static_cast<std::size_t>(j.op.type)]));
        const indent inner(depth_);
        write(j.source);
        std::visit(overloaded{
                       [&](const join_constraint_expr& on) {
                           line("on");
                           const indent condition(depth_);
                           write(on.condition);
                       },
                       [&](const join_constraint_columns& columns) {
                           std::string names = "using";
                           for (const identifier& column : columns.columns) names += " " + name_of(column);
                           line(names);
                       },
                       [&](const join_constraint_omitted&) {},
                   },
                   j.constraint);
    }
}

void tree_dump::write(const from_clause& value) {
    std::visit(overloaded{
                   [&](const table_or_subquery_list& list) {
                       line("from list");
                       const indent inner(depth_);
                       for (const table_or_subquery& source : list) write(source);
                   },
                   [&](const join_clause& clause) {
                       line("from join");
                       const indent inner(depth_);
                       write(clause);
                   },
               },
               value);
}

void tree_dump::write(const select_core_select& value) {
    static constexpr std::array<std::string_view, 3> types = {"select distinct ", "select all ", "select "};
    line(std::string(types[static_cast<std::size_t>(value.type)]) + spanned(value.where));
    const indent inner(depth_);
    for (const result_column& column : value.columns) write(column);
    if (value.from) write(*value.from);
    if (value.where_condition) {
        line("where");
        const indent condition(depth_);
        write(*value.where_condition);
    }
    if (value.group_by) {
        line("group by");
        const indent group(depth_);
        write(value.group_by->expressions);
        if (value.group_by->having) {
            line("having");
            const indent having(depth_);
            write(*value.group_by->having);
        }
    }
}

void tree_dump::write(const select_stmt& value) {
    line("select statement " + spanned(value.where));
    const indent inner(depth_);
    std::visit(overloaded{
                   [&](const select_core_select& core) { write(core); },
                   [&](const select_core_values& values) {
                       line("values " + spanned(values.rows.where));
                       const indent rows(depth_);
                       for (const expr_list& row : values.rows.rows) {
                           line("row");
                           const indent items(depth_);
                           write(row);
                       }
                   },
               },
               value.core.core);
    if (value.order_by) {
        line("order by " + spanned(value.order_by->terms.where));
        const indent terms(depth_);
        static constexpr std::array<std::string_view, 3> directions = {"ASC", "DESC", "none"};
        for (const ordering_term& term : value.order_by->terms.terms) {
            line("term " + std::string(directions[static_cast<std::size_t>(term.direction)]) + " " +
                 spanned(term.where));
            const indent expression(depth_);
            write(term.expression);
        }
    }
    if (value.limit) {
        line("limit " + spanned(value.limit->where));
        const indent limits(depth_);
        write(value.limit->first);
        if (value.limit->second) write(*value.limit->second);
    }
}

void tree_dump::write(const select_stmt_list& value) {
    write(value.first);
    for (const secondary_select_stmt& next : value.rest) {
        line("compound " + spanned(next.op.where) + " " + spanned(next.where));
        const indent inner(depth_);
        write(next.select);
    }
}

void tree_dump::write(const view_head& value) {
    line("name " + name_of(value.name));
    if (value.columns) {
        std::string names = "columns " + spanned(value.columns_where);
        for (const view_column_def& column : *value.columns) names += " " + name_of(column.name);
        line(names);
    }
    if (value.options) {
        std::string names = "options";
        for (const identifier& option : *value.options) names += " " + name_of(option);
        line(names);
    }
}

void tree_dump::write(const create_view_stmt& value) {
    line("create view " + spanned(value.where));
    const indent inner(depth_);
    write(value.head);
    line("select " + spanned(value.select_where));
    {
        const indent select(depth_);
        write(value.select);
    }
    if (value.check_option != 0) line("with check option");
}

void tree_dump::write(const create_view_stmt_for_select& value) {
    line("create view " + spanned(value.where));
    const indent inner(depth_);
    write(value.head);
    line("select text {" + escaped(value.select_text) + "}");
}

void tree_dump::write(const proc_type& value, std::string_view label) {
    const auto* plain = std::get_if<schema_table_identifier>(&value.type_name);
    const bool unnamed = plain != nullptr && plain->schema.text.empty() && plain->name.text.empty();
    line(std::string(label) + " " + (unnamed ? std::string("(no name)") : name_of(value.type_name)) + " " +
         spanned(value.where));
    const indent sizes(depth_);
    if (value.first_size) write(*value.first_size);
    if (value.second_size) {
        line("second size");
        const indent second(depth_);
        write(*value.second_size);
    }
}

void tree_dump::write_options(const std::vector<statement_option>& options) {
    for (const statement_option& option : options) {
        line("option " + spanned(option.where) +
             (option.execute_as.text.empty() ? std::string() : " execute as " + name_of(option.execute_as)));
    }
}

void tree_dump::write(const sql_stmt& value) {
    std::visit(overloaded{
                   [&](const select_stmt& s) { write(s); },
                   [&](const create_view_stmt& v) { write(v); },
                   [&](const create_trigger_stmt& t) {
                       line("create trigger " + name_of(t.name) + " " + spanned(t.where));
                       const indent inner(depth_);
                       const auto* plain = std::get_if<schema_table_identifier>(&t.scope.table);
                       const bool table = plain == nullptr || !plain->name.text.empty();
                       line("scope " + spanned(t.scope.where) + (table ? " table " + name_of(t.scope.table) : ""));
                       write_options(t.options);
                       line("fire " + spanned(t.fire));
                       for (const span& event : t.events) line("event " + spanned(event));
                       if (t.with_append) line("with append " + spanned(*t.with_append));
                       if (t.not_for_replication) line("not for replication " + spanned(*t.not_for_replication));
                       line("body {" + escaped(t.body) + "}");
                   },
                   [&](const create_procedure_stmt& p) {
                       line("create procedure " + name_of(p.name) + " " + spanned(p.where));
                       const indent inner(depth_);
                       if (p.number) line("number " + std::to_string(p.number->value) + " " + spanned(p.number->where));
                       if (p.params) {
                           for (const procedure_param& param : *p.params) {
                               line("parameter " + name_of(param.name) + " " + spanned(param.where));
                               const indent type(depth_);
                               write(param.type, "type");
                           }
                       }
                       if (p.options) write_options(*p.options);
                       if (p.for_replication) line("for replication " + spanned(*p.for_replication));
                       line("body {" + escaped(p.body) + "}");
                   },
                   [&](const create_function_stmt& f) {
                       line("create function " + name_of(f.name) + " " + spanned(f.where));
                       const indent inner(depth_);
                       if (f.params) {
                           for (const function_param& param : *f.params) {
                               line("parameter " + name_of(param.name) + " " + spanned(param.where));
                               const indent type(depth_);
                               write(param.type, "type");
                           }
                       }
                       write(f.return_type, "returns");
                       if (f.options) write_options(*f.options);
                       line("body {" + escaped(f.body) + "}");
                   },
                   [&](const create_rule_stmt& r) {
                       line("create rule " + name_of(r.name) + " " + spanned(r.where));
                       const indent inner(depth_);
                       line("body {" + escaped(r.body) + "}");
                   },
                   [&](const create_default_stmt& d) {
                       line("create default " + name_of(d.name) + " " + spanned(d.where));
                       const indent inner(depth_);
                       line("body {" + escaped(d.body) + "}");
                   },
               },
               value.statement);
}

void tree_dump::write(const sql_stmt_list& value) {
    for (const sql_stmt& statement : value) {
        line("statement " + std::to_string(static_cast<std::size_t>(statement.kind())) + " " +
             spanned(statement.where));
        const indent inner(depth_);
        write(statement);
    }
}

void tree_dump::write(const trigger_referencing& value) {
    static constexpr std::array<std::string_view, 3> kinds = {"NEW", "OLD", "PARENT"};
    for (const trigger_referencing_option& option : value) {
        line(std::string(kinds[static_cast<std::size_t>(option.kind)]) + " AS " + name_of(option.alias) + " " +
             spanned(option.where));
    }
}

void tree_dump::write(const psql_privs_strings& value) {
    for (const psql_privs_item& item : value) {
        line("grantee " + (item.grantee.text.empty() ? std::string("PUBLIC") : name_of(item.grantee)) + " letters " +
             (item.letters.empty() ? std::string("(none)") : item.letters) +
             (item.grantor.text.empty() ? std::string() : " grantor " + name_of(item.grantor)));
    }
}

}  // namespace qmparser_test
