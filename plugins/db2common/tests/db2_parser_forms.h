#pragma once
// The statement forms of DB2 that the independent DB2 grammar of
// testing/sql-dialects/db2 does not know, each with why the family's
// statement is DB2 all the same. The grammar knows tables, their columns and
// constraints, ALTER TABLE ... ADD, DROP TABLE, RENAME TABLE and the
// statements on rows.

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "db2_script_check.h"
#include "sql_parser_check.h"

namespace db2_check {

namespace grammar_detail {

inline std::string single_blanks(const std::string& text) {
    static const std::regex blanks("\\s+");
    return std::regex_replace(text, blanks, " ");
}

// The depth of parentheses along a text, outside string literals and quoted
// names, character by character.
struct nesting {
    int depth = 0;
    char quote = 0;
    // Whether the character is outside quotes and no quote mark itself.
    bool step(char c) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            return false;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            return false;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        return true;
    }
};

// The position of the parenthesis that closes the one at `open`; npos when
// none does.
inline std::size_t closing(const std::string& text, std::size_t open) {
    nesting n;
    for (std::size_t i = open; i < text.size(); ++i)
        if (n.step(text[i]) && text[i] == ')' && n.depth == 0) return i;
    return std::string::npos;
}

// The elements of a list, split at its commas outside parentheses and quotes.
inline std::vector<std::string> elements(const std::string& list) {
    std::vector<std::string> parts;
    std::string part;
    nesting n;
    for (const char c : list) {
        if (n.step(c) && c == ',' && n.depth == 0) {
            parts.push_back(part);
            part.clear();
            continue;
        }
        part += c;
    }
    parts.push_back(part);
    for (std::string& p : parts) {
        const std::size_t first = p.find_first_not_of(' ');
        const std::size_t last = p.find_last_not_of(' ');
        p = first == std::string::npos ? "" : p.substr(first, last - first + 1);
    }
    return parts;
}

}  // namespace grammar_detail

// A statement as the grammar can read it, with the DB2 clauses it lacks
// taken out, so that it reads what is left. A CREATE TABLE keeps its columns,
// their types and defaults, its keys and its checks' conditions: out go the
// table options after the element list (table space, partitioning,
// compression, ...) and an identity column's GENERATED ... AS IDENTITY and
// its options, and a column's check goes to the end of the list as a table
// check. A view and a materialized query table give their SELECT. Any other
// statement is left as it is.
inline std::string db2_for_grammar(const std::string& statement) {
    namespace g = grammar_detail;
    const std::string text = g::single_blanks(statement);
    static const std::regex view(
        "^CREATE VIEW \\S+ (\\([^()]*\\) )?AS (.*?)( WITH (CASCADED |LOCAL )?CHECK OPTION)?( WITH (NO )?ROW "
        "MOVEMENT)?$");
    std::smatch viewed;
    if (std::regex_search(text, viewed, view)) return viewed[2].str();
    static const std::regex query_table("^CREATE TABLE \\S+ AS \\(");
    std::smatch queried;
    if (std::regex_search(text, queried, query_table)) {
        const std::size_t open = static_cast<std::size_t>(queried.length()) - 1;
        const std::size_t close = g::closing(text, open);
        if (close != std::string::npos) return text.substr(open + 1, close - open - 1);
        return statement;
    }
    static const std::regex head("^CREATE TABLE \\S+ \\(");
    std::smatch found;
    if (!std::regex_search(text, found, head)) return statement;
    const std::size_t open = static_cast<std::size_t>(found.length()) - 1;
    const std::size_t close = g::closing(text, open);
    if (close == std::string::npos) return statement;
    static const std::regex identity(" GENERATED (ALWAYS|BY DEFAULT) AS IDENTITY( \\([^()]*\\))?");
    static const std::regex column_check("^(\\S+ .*?) ((CONSTRAINT \\S+ )?CHECK )\\(");
    static const std::regex table_element("^(CONSTRAINT|PRIMARY KEY|UNIQUE|FOREIGN KEY|CHECK)\\b");
    std::vector<std::string> kept;
    std::vector<std::string> checks;
    for (std::string element : g::elements(text.substr(open + 1, close - open - 1))) {
        element = std::regex_replace(element, identity, "");
        std::smatch check;
        while (!std::regex_search(element, table_element) && std::regex_search(element, check, column_check)) {
            const std::size_t start = static_cast<std::size_t>(check.position(2));
            const std::size_t end = g::closing(element, static_cast<std::size_t>(check.length()) - 1);
            if (end == std::string::npos) break;
            checks.push_back(element.substr(start, end + 1 - start));
            element = element.substr(0, start - 1) + element.substr(end + 1);
        }
        kept.push_back(element);
    }
    kept.insert(kept.end(), checks.begin(), checks.end());
    std::string reduced = text.substr(0, open + 1);
    for (std::size_t i = 0; i < kept.size(); ++i) reduced += (i == 0 ? "" : ", ") + kept[i];
    return reduced + ")";
}

// The statements of a script, each as the grammar can read it.
inline std::vector<std::string> db2_statements_for_grammar(const std::string& script, std::string& faults) {
    std::vector<std::string> statements;
    for (const db2_statement& statement : db2_statements(script, faults))
        statements.push_back(db2_for_grammar(statement.text));
    return statements;
}

inline const std::vector<plugin_test::unknown_form>& db2_unknown_forms() {
    static const std::vector<plugin_test::unknown_form> forms = {
        {"^COMMENT ON ", "the grammar has no COMMENT ON"},
        {"^LABEL ON ", "the grammar has no LABEL ON"},
        {"^CREATE (UNIQUE (WHERE NOT NULL )?)?INDEX ", "the grammar has no CREATE INDEX"},
        {"^CREATE TABLE \\S+ OF \\S+( |$)",
         "the grammar has no typed tables: a table OF a structured type, its hierarchy, its supertable and its "
         "object identifier column"},
        {"^CREATE (ALIAS|SYNONYM|SEQUENCE|(DISTINCT )?TYPE|"
         "(REGULAR |LARGE |SYSTEM TEMPORARY |USER TEMPORARY )?TABLESPACE|STOGROUP|DATABASE|TRIGGER|PROCEDURE|"
         "FUNCTION) ",
         "the grammar creates only tables and schemas"},
        {"^DROP (INDEX|VIEW|TRIGGER|SYNONYM|ALIAS|TYPE|SEQUENCE|PROCEDURE|FUNCTION|TABLESPACE|STOGROUP|DATABASE) ",
         "the grammar drops only tables"},
        {"^RENAME (INDEX|TABLESPACE) ", "the grammar renames only tables"},
        {"^ALTER (SEQUENCE|DATABASE|TABLESPACE|INDEX|TYPE) ", "the grammar alters only tables"},
        {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ (SET|DROP|RESTART) ",
         "the grammar has no ALTER COLUMN ... SET, DROP or RESTART"},
        {"^ALTER TABLE \\S+ RENAME COLUMN \\S+ TO \\S+$", "the grammar has no RENAME COLUMN"},
        {"^ALTER TABLE \\S+ DROP (CONSTRAINT|UNIQUE|FOREIGN KEY) \\S+$",
         "the grammar drops a constraint only as DROP CHECK; DB2 drops any by DROP CONSTRAINT and a unique key or a "
         "foreign key by DROP UNIQUE or DROP FOREIGN KEY"},
        {"^ALTER TABLE \\S+ DROP PRIMARY KEY$", "the grammar has no DROP PRIMARY KEY"},
        {"^ALTER TABLE \\S+ PCTFREE \\d+$", "the grammar alters no table's free space"},
    };
    return forms;
}

}  // namespace db2_check
