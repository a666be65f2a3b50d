// Every entry point and every top rule of the SQL parser on arbitrary text.
// Nothing may crash, leak, hang or read outside the text (the sanitizers
// check), every span of a result must lie inside the position table, and
// the answers must be consistent: what an entry point hands back is text of
// the input, an error text has its fixed form.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "expression.h"
#include "lexical.h"
#include "parse_driver.h"
#include "privileges.h"
#include "qmparser/qmparser.h"
#include "routines.h"
#include "select.h"
#include "statements.h"
#include "tree_dump.h"

namespace {

[[noreturn]] void refuse(const char* what) {
    std::fprintf(stderr, "parser fuzz: %s\n", what);
    std::abort();
}

void check_message(const std::string& message) {
    if (!message.empty() && message.rfind("In line ", 0) != 0) refuse("an error text without its line");
}

// Runs one rule and writes its whole result, which looks up every span.
template <class Result>
void run_rule(qmparser::parse_rule<Result> rule, std::string_view text) {
    const auto outcome = qmparser::run_parse<Result>(rule, text);
    check_message(outcome.message);
    if (outcome.matched && !outcome.complete && outcome.message.empty()) refuse("text left unread without a message");
    if (!outcome.matched) return;
    qmparser_test::tree_dump dump(outcome.text, outcome.positions);
    dump.write(outcome.result);
    if (!dump.all_spans_in_range()) refuse("a span outside the position table");
}

bool part_of(const std::string& piece, const std::string& text) { return text.find(piece) != std::string::npos; }

void run_entry_points(const std::string& text) {
    std::vector<qmparser::embedded_obj_info> names;
    if (qmparser_parse_expression(text, names)) {
        for (const auto& name : names) {
            if (name.column.empty()) refuse("a name without its column");
        }
    } else if (!names.empty()) {
        refuse("names appended by a refused expression");
    }
    check_message(qmparser_last_message());

    std::vector<std::string> texts;
    if (qmparser_parse_expression_list(text, texts)) {
        for (const std::string& piece : texts) {
            if (piece.empty() || !part_of(piece, text)) refuse("a list text that is not in the input");
        }
    }
    names.clear();
    (void)qmparser_parse_expression_list(text, names);  // the names were checked above; this walks the list form

    std::string result = "\x01untouched";
    if (qmparser_parse_expression_strip_parens(text, result)) {
        if (!part_of(result, text)) refuse("a stripped expression that is not in the input");
    } else if (result != "\x01untouched") {
        refuse("strip_parens changed its result and answered false");
    }

    for (auto entry_point :
         {qmparser_parse_create_rule_stmt, qmparser_parse_create_default_stmt, qmparser_parse_simple_not_null_clause}) {
        std::string output = "\x01untouched";
        const bool answer = entry_point(text, output);
        if (!answer && output != "\x01untouched") refuse("an entry point changed its output and answered false");
    }
    check_message(qmparser_last_message());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    run_entry_points(text);
    run_rule<qmparser::expr_list>(qmparser::parse_expr_list, text);
    run_rule<qmparser::select_stmt_list>(qmparser::parse_select_stmt_list, text);
    run_rule<qmparser::create_view_stmt>(qmparser::parse_create_view_stmt, text);
    run_rule<qmparser::create_view_stmt_for_select>(qmparser::parse_create_view_stmt_for_select, text);
    run_rule<qmparser::sql_stmt_list>(qmparser::parse_sql_stmt_list, text);
    run_rule<qmparser::trigger_referencing>(qmparser::parse_trigger_referencing, text);
    run_rule<qmparser::psql_privs_strings>(qmparser::parse_psql_privs_strings, text);
    run_rule<qmparser::type_name>(qmparser::parse_type_name, text);
    return 0;
}
