#include "case_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "built_objects.h"
#include "export_support.h"
#include "expression.h"
#include "lexical.h"
#include "parse_driver.h"
#include "privileges.h"
#include "qmparser/qmparser.h"
#include "routines.h"
#include "select.h"
#include "statements.h"
#include "tree_dump.h"

namespace qmparser_test {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescape(const std::string& written, const std::string& where) {
    std::string text;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] != '\\') {
            text.push_back(written[i]);
            continue;
        }
        if (++i >= written.size()) throw std::runtime_error(where + ": a lone backslash at the end of the input");
        switch (written[i]) {
        case 'n': text.push_back('\n'); break;
        case 'r': text.push_back('\r'); break;
        case 't': text.push_back('\t'); break;
        case '\\': text.push_back('\\'); break;
        case 'x': {
            const int high = i + 1 < written.size() ? hex_digit(written[i + 1]) : -1;
            const int low = i + 2 < written.size() ? hex_digit(written[i + 2]) : -1;
            if (high < 0 || low < 0) throw std::runtime_error(where + ": \\x needs two hex digits");
            text.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            break;
        }
        default: throw std::runtime_error(where + ": unknown escape \\" + std::string(1, written[i]));
        }
    }
    return text;
}

void finish(std::vector<grammar_case>& cases, grammar_case& current, std::vector<std::string>& expect_lines) {
    while (!expect_lines.empty() && expect_lines.back().empty()) expect_lines.pop_back();
    for (const std::string& expected : expect_lines) current.expected += expected + "\n";
    cases.push_back(current);
    expect_lines.clear();
}

void read_file(const std::filesystem::path& path, const std::string& relative, std::vector<grammar_case>& cases) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    grammar_case current;
    bool open = false;
    bool in_expect = false;
    std::vector<std::string> expect_lines;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const std::string where = relative + ":" + std::to_string(number);
        if (text.rfind("== ", 0) == 0) {
            if (open) finish(cases, current, expect_lines);
            current = grammar_case{relative, text.substr(3), {}, {}, {}};
            open = true;
            in_expect = false;
        } else if (in_expect) {
            expect_lines.push_back(text);
        } else if (text.empty() || text[0] == '#') {
            continue;
        } else if (!open) {
            throw std::runtime_error(where + ": text before the first case");
        } else if (text.rfind("rule: ", 0) == 0) {
            current.rule = text.substr(6);
        } else if (text.rfind("input: ", 0) == 0 || text == "input:") {
            current.input = unescape(text.size() > 7 ? text.substr(7) : std::string(), where);
        } else if (text == "expect:") {
            in_expect = true;
        } else {
            throw std::runtime_error(where + ": unknown line: " + text);
        }
    }
    if (open) finish(cases, current, expect_lines);
}

void write_message(std::string& out, const std::string& label, const std::string& message) {
    if (message.empty()) return;
    out += label + ":\n";
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) out += "|" + escaped(line) + "|\n";
}

template <class Result>
std::string run_rule(qmparser::parse_rule<Result> rule, const std::string& input) {
    const auto outcome = qmparser::run_parse<Result>(rule, input);
    std::string out = outcome.matched ? "matched" : "no match";
    out += outcome.complete ? " complete\n" : " incomplete\n";
    if (outcome.matched) {
        tree_dump dump(outcome.text, outcome.positions);
        dump.write(outcome.result);
        out += dump.take();
    }
    write_message(out, "message", outcome.message);
    return out;
}

// Runs an entry point after setting the last message to a known text, so
// that the expectation shows whether the entry point replaced it.
std::string run_export(const std::function<bool(std::string&)>& entry_point) {
    qmparser::set_last_message("(earlier message)\n");
    std::string out;
    const bool answer = entry_point(out);
    std::string written = std::string("answer ") + (answer ? "true" : "false") + "\n" + out;
    write_message(written, "last message", qmparser_last_message());
    return written;
}

std::string name_text(const qmparser::embedded_obj_info& name) {
    std::string text;
    for (const std::string* part : {&name.schema, &name.table, &name.column}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ".";
        text += *part;
    }
    return text;
}

std::string untouched_or(const std::string& value) {
    return value == "(untouched)" ? value + "\n" : "{" + escaped(value) + "}\n";
}

bool parse_literal_rule(qmparser::cursor& c, qmparser::literal_value& out) {
    return qmparser::parse_literal_value(c, out);
}

const std::map<std::string, std::function<std::string(const std::string&)>>& rules() {
    using namespace qmparser;
    static const std::map<std::string, std::function<std::string(const std::string&)>> table = {
        {"expr", [](const std::string& in) { return run_rule<expr>(parse_expr, in); }},
        {"expr_list", [](const std::string& in) { return run_rule<expr_list>(parse_expr_list, in); }},
        {"identifier", [](const std::string& in) { return run_rule<identifier>(parse_identifier, in); }},
        {"table_identifier",
         [](const std::string& in) { return run_rule<table_identifier>(parse_table_identifier, in); }},
        {"column_identifier",
         [](const std::string& in) { return run_rule<column_identifier>(parse_column_identifier, in); }},
        {"literal", [](const std::string& in) { return run_rule<literal_value>(parse_literal_rule, in); }},
        {"type_name", [](const std::string& in) { return run_rule<type_name>(parse_type_name, in); }},
        {"not_null_clause",
         [](const std::string& in) { return run_rule<simple_not_null_clause>(parse_simple_not_null_clause, in); }},
        {"select", [](const std::string& in) { return run_rule<select_stmt_list>(parse_select_stmt_list, in); }},
        {"view", [](const std::string& in) { return run_rule<create_view_stmt>(parse_create_view_stmt, in); }},
        {"view_for_select",
         [](const std::string& in) {
             return run_rule<create_view_stmt_for_select>(parse_create_view_stmt_for_select, in);
         }},
        {"sql", [](const std::string& in) { return run_rule<sql_stmt_list>(parse_sql_stmt_list, in); }},
        {"trigger_referencing",
         [](const std::string& in) { return run_rule<trigger_referencing>(parse_trigger_referencing, in); }},
        {"psql_privs",
         [](const std::string& in) { return run_rule<psql_privs_strings>(parse_psql_privs_strings, in); }},
        {"export names",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::vector<embedded_obj_info> names;
                 const bool answer = qmparser_parse_expression(in, names);
                 for (const auto& name : names) out += "name " + escaped(name_text(name)) + "\n";
                 return answer;
             });
         }},
        {"export list names",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::vector<embedded_obj_info> names;
                 const bool answer = qmparser_parse_expression_list(in, names);
                 for (const auto& name : names) out += "name " + escaped(name_text(name)) + "\n";
                 return answer;
             });
         }},
        {"export list texts",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::vector<std::string> texts;
                 const bool answer = qmparser_parse_expression_list(in, texts);
                 for (const auto& text : texts) out += "text {" + escaped(text) + "}\n";
                 return answer;
             });
         }},
        {"export strip parens",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::string result = "(untouched)";
                 const bool answer = qmparser_parse_expression_strip_parens(in, result);
                 out += untouched_or(result);
                 return answer;
             });
         }},
        {"export rule",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::string result = "(untouched)";
                 const bool answer = qmparser_parse_create_rule_stmt(in, result);
                 out += untouched_or(result);
                 return answer;
             });
         }},
        {"export default",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::string result = "(untouched)";
                 const bool answer = qmparser_parse_create_default_stmt(in, result);
                 out += untouched_or(result);
                 return answer;
             });
         }},
        {"export not null",
         [](const std::string& in) {
             return run_export([&](std::string& out) {
                 std::string result = "(untouched)";
                 const bool answer = qmparser_parse_simple_not_null_clause(in, result);
                 out += untouched_or(result);
                 return answer;
             });
         }},
    };
    return table;
}

}  // namespace

void PrintTo(const grammar_case& c, std::ostream* os) { *os << c.file << ": " << c.name; }

std::vector<grammar_case> load_cases(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".cases") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<grammar_case> cases;
    for (const auto& path : files) {
        read_file(path, std::filesystem::relative(path, folder).generic_string(), cases);
    }
    return cases;
}

std::string run_case(const std::string& rule, const std::string& input) {
    const auto& table = rules();
    const auto found = table.find(rule);
    if (found == table.end()) {
        std::string built;
        if (run_builder_case(rule, input, built)) return built;
        return "unknown rule: " + rule + "\n";
    }
    return found->second(input);
}

}  // namespace qmparser_test
