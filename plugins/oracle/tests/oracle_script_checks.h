#pragma once
// The form every Oracle script must have, checked without a server: each
// statement ends with the delimiter (";" at a line's end), each PL/SQL unit
// with a line holding only "/"; quotes of names and literals are balanced
// within a statement; comment lines stand alone. What is wrong is listed.

#include <regex>
#include <string>
#include <vector>

inline std::vector<std::string> oracle_form_problems(const std::string& script) {
    std::vector<std::string> problems;
    static const std::regex program_unit(
        R"(^CREATE OR REPLACE (PROCEDURE|FUNCTION|PACKAGE|PACKAGE BODY|TRIGGER|TYPE|TYPE BODY) )");
    std::string statement;
    bool in_unit = false;
    std::size_t start = 0;
    // Quotes close in the statement: a name in double quotes, a literal in
    // single quotes, each with its own quote doubled inside.
    auto balanced = [&problems](const std::string& text) {
        char open = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (open == 0) {
                if (c == '"' || c == '\'') open = c;
            } else if (c == open) {
                if (i + 1 < text.size() && text[i + 1] == open) {
                    ++i;
                } else {
                    open = 0;
                }
            }
        }
        if (open != 0) problems.push_back("unclosed quote in: " + text);
    };
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (statement.empty()) {
            if (line.empty() || line.rfind("--", 0) == 0) continue;
            in_unit = std::regex_search(line, program_unit);
        }
        if (in_unit) {
            if (line == "/") {
                statement.clear();
                continue;
            }
            statement += line + "\n";
            continue;
        }
        statement += line + "\n";
        if (!line.empty() && line.back() == ';') {
            balanced(statement);
            statement.clear();
        }
    }
    if (!statement.empty()) problems.push_back("statement without its end: " + statement);
    return problems;
}
