// Writes a parse result as indented text, one node per line, with the source
// text of every recorded span in braces: the form in which the case files of
// the grammar tests state what a parse must give.

#ifndef QMPARSER_TESTS_TREE_DUMP_H
#define QMPARSER_TESTS_TREE_DUMP_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "select_tree.h"
#include "statement_tree.h"
#include "syntax_tree.h"

namespace qmparser_test {

class tree_dump {
public:
    tree_dump(std::string_view text, const std::vector<std::size_t>& positions) : text_(text), positions_(positions) {}

    std::string take() { return std::move(out_); }
    // False once a span pointed outside the position table or the text.
    bool all_spans_in_range() const { return all_spans_in_range_; }

    void write(const qmparser::expr& value);
    void write(const qmparser::expr_list& value);
    void write(const qmparser::identifier& value);
    void write(const qmparser::table_identifier& value);
    void write(const qmparser::column_identifier& value);
    void write(const qmparser::literal_value& value);
    void write(const qmparser::numeric_literal& value);
    void write(const qmparser::type_name& value);
    void write(const qmparser::simple_not_null_clause& value);
    void write(const qmparser::select_stmt_list& value);
    void write(const qmparser::select_stmt& value);
    void write(const qmparser::create_view_stmt& value);
    void write(const qmparser::create_view_stmt_for_select& value);
    void write(const qmparser::sql_stmt_list& value);
    void write(const qmparser::trigger_referencing& value);
    void write(const qmparser::psql_privs_strings& value);

private:
    void line(const std::string& content);
    std::string spanned(const qmparser::span& where) const;
    std::string name_of(const qmparser::identifier& value) const;
    std::string name_of(const qmparser::table_identifier& value) const;
    void write_function_call(const qmparser::function_call& call);
    void write_node(const qmparser::expr& value);
    void write(const qmparser::select_core_select& value);
    void write(const qmparser::result_column& value);
    void write(const qmparser::from_clause& value);
    void write(const qmparser::table_or_subquery& value);
    void write(const qmparser::join_clause& value);
    void write(const qmparser::view_head& value);
    void write(const qmparser::proc_type& value, std::string_view label);
    void write_options(const std::vector<qmparser::statement_option>& options);
    void write(const qmparser::sql_stmt& value);
    void write_optional_alias(const std::optional<qmparser::identifier>& alias);

    std::string_view text_;
    const std::vector<std::size_t>& positions_;
    std::string out_;
    int depth_ = 0;
    mutable bool all_spans_in_range_ = true;
};

// One more level of indentation for the lines written while it lives.
class indent {
public:
    explicit indent(int& depth) : depth_(depth) { ++depth_; }
    ~indent() { --depth_; }
    indent(const indent&) = delete;
    indent& operator=(const indent&) = delete;

private:
    int& depth_;
};

std::string operator_text(qmparser::binary_operator op);

// The text with line ends, tabs, other control characters and bytes above
// ASCII written as escapes (\n, \r, \t, \xHH), so that expectations stay on
// one line and in plain ASCII.
std::string escaped(std::string_view text);

}  // namespace qmparser_test

#endif  // QMPARSER_TESTS_TREE_DUMP_H
