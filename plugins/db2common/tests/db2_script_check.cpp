// The structural check of DB2 scripts.

#include "db2_script_check.h"

#include <algorithm>
#include <cctype>

namespace db2_check {
namespace {

std::string db2_check_trim(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
    std::size_t end = text.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    return text.substr(begin, end - begin);
}

std::string db2_check_upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The text without comment lines ("--" at a line's start, outside quotes).
std::string db2_check_without_comments(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (db2_check_trim(line).rfind("--", 0) != 0) out += line + "\n";
        start = end + 1;
    }
    return out;
}

const char* const db2_statement_starts[] = {
    "CREATE TABLE",
    "CREATE UNIQUE INDEX",
    "CREATE INDEX",
    "CREATE VIEW",
    "CREATE SEQUENCE",
    "CREATE ALIAS",
    "CREATE SYNONYM",
    "CREATE PROCEDURE",
    "CREATE FUNCTION",
    "CREATE TRIGGER",
    "CREATE TYPE",
    "CREATE DISTINCT TYPE",
    "CREATE SCHEMA",
    "CREATE TABLESPACE",
    "CREATE REGULAR TABLESPACE",
    "CREATE LARGE TABLESPACE",
    "CREATE LOB TABLESPACE",
    "CREATE DATABASE",
    "CREATE STOGROUP",
    "CREATE SYSTEM TEMPORARY TABLESPACE",
    "CREATE USER TEMPORARY TABLESPACE",
    "CREATE TEMPORARY TABLESPACE",
    "CREATE UNIQUE WHERE NOT NULL INDEX",
    "CREATE PARTITIONED TABLESPACE",
    "CREATE SEGMENTED TABLESPACE",
    "ALTER TABLE",
    "ALTER INDEX",
    "ALTER SEQUENCE",
    "ALTER TYPE",
    "ALTER DATABASE",
    "ALTER TABLESPACE",
    "DROP ",
    "COMMENT ON ",
    "LABEL ON ",
    "RENAME TABLE ",
    "RENAME INDEX ",
    "RENAME TABLESPACE ",
    "CALL SYSPROC.ADMIN_CMD(",
    "SET INTEGRITY FOR ",
    "INSERT INTO ",
};

bool db2_check_known_start(const std::string& statement) {
    const std::string upper = db2_check_upper(statement);
    for (const char* start : db2_statement_starts)
        if (upper.rfind(start, 0) == 0) return true;
    return false;
}

// Whether quotes and parentheses close within the statement.
std::string db2_check_balance(const std::string& statement) {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (quote != 0) {
            if (c == quote) {
                if (i + 1 < statement.size() && statement[i + 1] == quote)
                    ++i;  // a doubled quote stays inside
                else
                    quote = 0;
            }
            continue;
        }
        if (c == '\'' || c == '"') quote = c;
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return "a parenthesis closes that never opened";
    }
    if (quote != 0) return std::string("an unclosed ") + (quote == '\'' ? "string literal" : "quoted name");
    if (depth != 0) return "a parenthesis left open";
    return "";
}

}  // namespace

std::vector<db2_statement> db2_statements(const std::string& script, std::string& faults) {
    std::vector<db2_statement> statements;
    std::string current;
    char quote = 0;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\n') {
            const std::string line = script.substr(line_start, i - line_start);
            line_start = i + 1;
            if (quote == 0 && db2_check_trim(line) == "/") {
                // The routine's text so far, without the terminator line.
                std::string body = current.substr(0, current.size() - line.size());
                statements.push_back({db2_check_trim(db2_check_without_comments(body)), true});
                current.clear();
                continue;
            }
        }
        current += c;
        if (quote != 0) {
            if (c == quote) quote = 0;  // a doubled quote reopens at once
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            // A comment runs to the line's end; quotes in it are text.
            const std::size_t end = script.find('\n', i);
            const std::size_t stop = end == std::string::npos ? script.size() : end;
            current += script.substr(i + 1, stop - i - 1);
            i = stop - 1;
            continue;
        }
        if (c == ';') {
            const std::size_t next = i + 1;
            if (next < script.size() && script[next] != '\n' && script[next] != '\r') continue;
            current.pop_back();
            const std::string text = db2_check_trim(db2_check_without_comments(current));
            // A routine's body holds terminators of its own: it ends at "/".
            const std::string upper = db2_check_upper(text);
            const bool routine_open = upper.rfind("CREATE PROCEDURE", 0) == 0 ||
                                      upper.rfind("CREATE FUNCTION", 0) == 0 || upper.rfind("CREATE TRIGGER", 0) == 0;
            if (routine_open) {
                current += ';';
                continue;
            }
            statements.push_back({text, false});
            current.clear();
        }
    }
    if (quote != 0) faults += "the script ends inside a quote\n";
    if (!db2_check_trim(db2_check_without_comments(current)).empty())
        faults += "text after the last terminator: " + db2_check_trim(current) + "\n";
    return statements;
}

std::string db2_script_faults(const std::string& script, const std::vector<std::string>& forbidden) {
    std::string faults;
    for (const db2_statement& statement : db2_statements(script, faults)) {
        if (statement.text.empty()) {
            faults += "an empty statement\n";
            continue;
        }
        if (!db2_check_known_start(statement.text)) faults += "not a DB2 statement: " + statement.text + "\n";
        const std::string balance = db2_check_balance(statement.text);
        if (!balance.empty()) faults += balance + ": " + statement.text + "\n";
    }
    const std::string upper = db2_check_upper(script);
    for (const std::string& word : forbidden)
        if (upper.find(db2_check_upper(word)) != std::string::npos) faults += "forbidden text: " + word + "\n";
    return faults;
}

}  // namespace db2_check
