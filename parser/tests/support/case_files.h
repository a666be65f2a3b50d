// The case files of the data-driven tests: one folder per statement kind
// under tests/cases, each file a list of cases:
//
//   == name of the case
//   rule: expr
//   input: a + b\n  c          (escapes: \n \r \t \\ \xHH)
//   expect:
//   ...the expected result, as run_case writes it...
//
// Lines starting with "#" before "expect:" are comments. A case ends at the
// next "==" line; trailing empty lines of the expectation are dropped.

#ifndef QMPARSER_TESTS_CASE_FILES_H
#define QMPARSER_TESTS_CASE_FILES_H

#include <ostream>
#include <string>
#include <vector>

namespace qmparser_test {

struct grammar_case {
    std::string file;  // relative to the cases folder
    std::string name;
    std::string rule;
    std::string input;
    std::string expected;
};

// Shows a failing case by its file and name.
void PrintTo(const grammar_case& c, std::ostream* os);

// Every case of every file below the folder, files in path order.
std::vector<grammar_case> load_cases(const std::string& folder);

// Runs one rule or entry point over the input and writes what it gave; the
// entry points that build model objects run on a new builder_fixture
// (built_objects.h).
std::string run_case(const std::string& rule, const std::string& input);

}  // namespace qmparser_test

#endif  // QMPARSER_TESTS_CASE_FILES_H
