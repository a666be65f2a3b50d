#include "sql_parser_check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "process.h"

namespace plugin_test {
namespace {

// Separates the statements given to the parser: a character no statement holds.
constexpr char parser_statement_separator = '\x1e';

std::string parser_single_blanks(const std::string& text) {
    static const std::regex blanks("\\s+");
    return std::regex_replace(text, blanks, " ");
}

}  // namespace

parser_answer parse_independently(const std::vector<std::string>& statements, const std::string& dialect) {
    parser_answer answer;
    const std::filesystem::path stem =
        std::filesystem::temp_directory_path() / ("qm_independent_parse_" + std::to_string(::getpid()));
    {
        std::ofstream input(stem.string() + ".sql", std::ios::binary);
        for (const std::string& statement : statements) input << statement << parser_statement_separator;
    }
    const std::string folder = dialect == "db2" ? QM_DB2_PARSER_FOLDER : QM_SQL_PARSER_FOLDER;
    const qm_testing::command_result run = qm_testing::run_command(
        {"/usr/bin/env", "node", folder + "/check.mjs", std::string(1, parser_statement_separator), dialect},
        stem.string() + ".sql", stem.string());
    for (const char* extension : {".sql", ".out", ".err"}) std::filesystem::remove(stem.string() + extension);
    if (run.exit_code != 0 && run.exit_code != 1) {
        answer.why_not = run.errors.empty() ? "node did not run" : run.errors;
        return answer;
    }
    answer.ran = true;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("refused: ", 0) == 0) answer.refused.push_back(line.substr(9));
    }
    return answer;
}

std::vector<std::string> unexplained_refusals(const parser_answer& answer, const std::vector<unknown_form>& forms) {
    std::vector<std::regex> patterns;
    patterns.reserve(forms.size());
    for (const unknown_form& form : forms) patterns.emplace_back(form.pattern);
    std::vector<std::string> unexplained;
    for (const std::string& refusal : answer.refused) {
        const std::string statement = parser_single_blanks(refusal.substr(0, refusal.find(" :: ")));
        bool known = false;
        for (const std::regex& pattern : patterns) known = known || std::regex_search(statement, pattern);
        if (!known) unexplained.push_back(refusal);
    }
    return unexplained;
}

std::vector<std::string> statements_between_lines(const std::string& script, const std::string& separator) {
    std::vector<std::string> statements;
    std::string statement;
    std::istringstream lines(script);
    std::string line;
    auto flush = [&statements, &statement] {
        if (statement.find_first_not_of(" \t\n") != std::string::npos) statements.push_back(statement);
        statement.clear();
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == separator) {
            flush();
        } else {
            statement += line + "\n";
        }
    }
    flush();
    return statements;
}

}  // namespace plugin_test
