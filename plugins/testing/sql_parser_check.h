#pragma once
// The independent SQL parsers that the tests of the families without a
// server run their scripts through: the parser of testing/sql-dialects/odbc,
// which knows several dialects of its own, and the DB2 grammar of
// testing/sql-dialects/db2 (tools/install-deps.sh installs both). Each knows
// only part of a family's grammar, so a test lists the statement forms its
// dialect does not know, each with the reason; every other statement must
// parse.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plugin_test {

struct parser_answer {
    // False when the parser could not be run; `why_not` says why.
    bool ran = false;
    std::string why_not;
    // Each refused statement: its text with its blanks made single, " :: " and the parser's reason.
    std::vector<std::string> refused;
};

// Runs each statement through the parser in `dialect`: "db2" through the DB2
// grammar, any other ("mssql", "oracle", "ansi", ...) through the parser of
// several dialects.
parser_answer parse_independently(const std::vector<std::string>& statements, const std::string& dialect);

// A statement form the parser's dialect does not know: a regular expression
// searched in a refused statement's text (blanks made single), and why the
// family's statement is sound all the same.
struct unknown_form {
    const char* pattern;
    const char* reason;
};

// The refusals that no unknown form accounts for.
std::vector<std::string> unexplained_refusals(const parser_answer& answer, const std::vector<unknown_form>& forms);

// The statements of a script whose batches end with a line holding only
// `separator` ("GO"); a line break in the text is "\n" or "\r\n".
std::vector<std::string> statements_between_lines(const std::string& script, const std::string& separator);

}  // namespace plugin_test

// A test that needs the parser fails under CI when it cannot run, and is
// skipped with the reason elsewhere.
#define QM_REQUIRE_INDEPENDENT_PARSER(answer)                                                              \
    do {                                                                                                   \
        if (!(answer).ran) {                                                                               \
            if (std::getenv("CI") != nullptr) FAIL() << "no independent SQL parser: " << (answer).why_not; \
            GTEST_SKIP() << "no independent SQL parser (tools/install-deps.sh): " << (answer).why_not;     \
        }                                                                                                  \
    } while (false)
