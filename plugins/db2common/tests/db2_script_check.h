#pragma once
// The structural check of a DB2 script, for the families that have no server
// here (and an independent grammar that knows only part of DB2): the script splits into statements at its
// terminators (outside string literals and quoted names); every statement is
// complete (balanced quotes and parentheses), starts with a statement of the
// DB2 grammar and ends with its terminator; nothing outside a statement but
// comments and blank lines. Answers the faults found, one a line; "" when
// there are none.

#include <string>
#include <vector>

namespace db2_check {

struct db2_statement {
    std::string text;  // without its terminator
    bool routine;      // ended by the program terminator
};

// The statements of the script: ";" ends a statement at the end of a line,
// a line holding only "/" ends a routine (its body holds ";" of its own).
std::vector<db2_statement> db2_statements(const std::string& script, std::string& faults);

// Every fault of the script's statements; words that must not occur anywhere
// (such as a mistyped keyword) are faults too.
std::string db2_script_faults(const std::string& script, const std::vector<std::string>& forbidden = {});

}  // namespace db2_check
