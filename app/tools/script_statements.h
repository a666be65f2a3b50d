#pragma once
// The statements of a script as the editor runs them, one at a time, on a
// live database: the text is cut where a statement's delimiter stands
// outside quotes and comments. A "DELIMITER x" line (the client command the
// MySQL scripts hold around their routines and triggers) changes the
// delimiter and is not sent; a line that is only "GO" ends a statement of
// SQL Server's scripts; a PostgreSQL body between dollar quotes ($$ or
// $tag$) is one text, semicolons and all. Each statement keeps the line it
// starts on, so that its result marks that line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::tools {

struct ScriptDialect {
    // $$ ... $$ and $tag$ ... $tag$ quote their text (PostgreSQL).
    bool dollarQuotes = false;
    // A backslash in a quoted text escapes the next character (MySQL).
    bool backslashEscapes = false;
    // A line holding only "GO" (any case) ends a statement (SQL Server).
    bool goLines = false;
    // The delimiter lines start with; MySQL's "DELIMITER x" may change it.
    std::string delimiter = ";";
    bool delimiterCommand = false;

    // The rules of a database kind's scripts.
    static ScriptDialect forDatabase(std::uint32_t kind);
};

struct ScriptStatement {
    // Zero-based lines of the script: where the statement's first character
    // other than a blank or a comment stands, and the line its delimiter ends on.
    int line = 0;
    int lastLine = 0;
    // The text sent, without its delimiter, blanks trimmed at both ends.
    std::string text;

    bool operator==(const ScriptStatement&) const = default;
};

// The statements of `script`, whose first line is line `firstLine` of the
// editor's text. Blanks and comments between statements send nothing; a
// statement left without a delimiter at the end is one too.
std::vector<ScriptStatement> splitScript(std::string_view script, const ScriptDialect& dialect, int firstLine = 0);

}  // namespace qm::tools
