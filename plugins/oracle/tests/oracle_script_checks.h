#pragma once
// The form every Oracle script must have, checked without a server: each
// statement ends with the delimiter (";" at a line's end), each PL/SQL unit
// with a line holding only "/"; quotes of names and literals are balanced
// within a statement; comment lines stand alone. What is wrong is listed.

#include <regex>
#include <string>
#include <vector>

#include "sql_parser_check.h"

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

// The statements of an Oracle script for a parser: a plain statement without
// its ";", a PL/SQL unit whole without its "/"; comment lines left out. The
// relational properties of a CREATE TABLE that goes on with physical or table
// properties are given once more on their own (up to the line ")" that
// closes them), so that the parser checks its columns and constraints even
// where it does not know the clauses that follow.
inline std::vector<std::string> oracle_statements(const std::string& script) {
    static const std::regex program_unit(
        R"(^CREATE OR REPLACE (PROCEDURE|FUNCTION|PACKAGE|PACKAGE BODY|TRIGGER|TYPE|TYPE BODY) )");
    static const std::regex table_head(R"(^CREATE (GLOBAL TEMPORARY )?TABLE )");
    std::vector<std::string> statements;
    std::string statement;
    bool in_unit = false;
    auto keep = [&statements](std::string text) {
        statements.push_back(text);
        const std::size_t closed = text.find("\n)\n");
        if (std::regex_search(text, table_head) && closed != std::string::npos && closed + 3 < text.size())
            statements.push_back(text.substr(0, closed + 2));
    };
    std::size_t start = 0;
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
                statements.push_back(statement);
                statement.clear();
            } else {
                statement += line + "\n";
            }
            continue;
        }
        if (!line.empty() && line.back() == ';') {
            line.pop_back();
            keep(statement + line + "\n");
            statement.clear();
        } else {
            statement += line + "\n";
        }
    }
    return statements;
}

// The Oracle statement forms that the independent parser's Oracle dialect does
// not know; each is Oracle's own grammar, reviewed in the golden texts.
inline const std::vector<plugin_test::unknown_form>& oracle_unknown_forms() {
    static const std::vector<plugin_test::unknown_form> forms = {
        {"^CREATE OR REPLACE (PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE) ", "no PL/SQL units or object types"},
        {"^CREATE (PROFILE|TABLESPACE|TEMPORARY TABLESPACE|UNDO TABLESPACE|CLUSTER|USER|MATERIALIZED VIEW LOG ON) ",
         "no profiles, tablespaces, clusters, users or materialized view logs"},
        {"^CREATE (BITMAP )?INDEX \\S+ ON CLUSTER ", "no cluster indexes"},
        {"^CREATE BITMAP INDEX ", "no bitmap indexes"},
        {"^CREATE (UNIQUE )?INDEX \\S+ ON \\S+ \\(.*\\) (INVISIBLE|REVERSE)\\b",
         "no INVISIBLE or REVERSE after an index's columns"},
        {"^CREATE OR REPLACE (PUBLIC )?SYNONYM ", "no synonyms"},
        {"^CREATE SEQUENCE .*\\b(NOCACHE|NOCYCLE|NOORDER|ORDER|NOMAXVALUE|NOMINVALUE)\\b",
         "no NOCACHE, NOCYCLE, ORDER and their kin in a sequence"},
        {"^ALTER USER ", "no ALTER USER"},
        {"^GRANT (?![A-Z_, ]+ ON )", "no grants of system privileges or roles"},
        {"^CREATE (GLOBAL TEMPORARY )?TABLE \\S+ (OF \\S+ )?\\(.*\\) (LOB|VARRAY|NESTED TABLE|PARTITION BY|"
         "ORGANIZATION|TABLESPACE|PCTFREE|PCTUSED|INITRANS|STORAGE|LOGGING|NOLOGGING|COMPRESS|NOCOMPRESS|CLUSTER|"
         "CACHE|NOCACHE|PARALLEL|NOPARALLEL|ROWDEPENDENCIES|NOROWDEPENDENCIES|ON COMMIT|OBJECT IDENTIFIER)",
         "no physical or table properties after the relational ones (those are given to it on their own)"},
        {"^CREATE TABLE \\S+ OF ", "no object tables"},
        {"^ALTER TABLE \\S+ (ADD|MODIFY) \\(", "no column clauses in parentheses"},
        {"^ALTER TABLE \\S+ MODIFY (CONSTRAINT|PRIMARY KEY|UNIQUE|LOB) ", "no MODIFY of a constraint or a LOB"},
        {"^ALTER TABLE \\S+ (MOVE|SET UNUSED|PARALLEL|NOPARALLEL)\\b", "no MOVE, SET UNUSED or PARALLEL"},
        {"^ALTER TABLE \\S+ (PCTFREE|PCTUSED|INITRANS|STORAGE|LOGGING|NOLOGGING)\\b", "no physical attributes"},
        {"^ALTER TABLE \\S+ RENAME CONSTRAINT ", "no RENAME CONSTRAINT"},
        {"^ALTER TABLE \\S+ DROP (PRIMARY KEY|UNIQUE \\([^)]*\\)) CASCADE DROP INDEX$",
         "no DROP PRIMARY KEY or DROP UNIQUE (columns) with CASCADE DROP INDEX"},
        {"^ALTER TABLE \\S+ DROP CONSTRAINT \\S+ CASCADE$", "no CASCADE after DROP CONSTRAINT"},
        {"^DROP TABLE \\S+ CASCADE CONSTRAINTS$", "no CASCADE CONSTRAINTS"},
        {"^DROP (TRIGGER|TABLESPACE|PROFILE|USER|SYNONYM|PUBLIC SYNONYM|TYPE|TYPE BODY|PACKAGE|PROCEDURE|CLUSTER) ",
         "no DROP of these kinds"},
        {"^ALTER (INDEX \\S+ REBUILD|TABLESPACE|SEQUENCE|TRIGGER|PROFILE|ROLE)\\b",
         "no REBUILD of an index and no ALTER of these kinds"},
        {"^RENAME \\S+ TO \\S+$", "no RENAME of a sequence or synonym"},
        {"^REVOKE (?![A-Z_, ]+ ON )", "no revoking of system privileges or roles"},
    };
    return forms;
}
