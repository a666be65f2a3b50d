// Runs every case of the case files (tests/cases/<statement kind>/*.cases):
// each gives a rule or an entry point, an input and the expected result.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "case_files.h"

namespace {

using qmparser_test::grammar_case;

const std::vector<grammar_case>& all_cases() {
    static const std::vector<grammar_case> cases = qmparser_test::load_cases(QMPARSER_CASES_DIR);
    return cases;
}

class GrammarCase : public testing::TestWithParam<grammar_case> {};

TEST_P(GrammarCase, GivesTheExpectedResult) {
    const grammar_case& c = GetParam();
    SCOPED_TRACE(c.file + ": " + c.name);
    EXPECT_EQ(qmparser_test::run_case(c.rule, c.input), c.expected);
}

std::string test_name(const testing::TestParamInfo<grammar_case>& info) {
    std::string name = info.param.file + "_" + info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(CaseFiles, GrammarCase, testing::ValuesIn(all_cases()), test_name);

TEST(CaseFiles, EveryCaseNamesARuleAndHasAnExpectation) {
    ASSERT_FALSE(all_cases().empty());
    for (const grammar_case& c : all_cases()) {
        EXPECT_FALSE(c.rule.empty()) << c.file << ": " << c.name;
        EXPECT_FALSE(c.expected.empty()) << c.file << ": " << c.name;
    }
}

// Seeds of the parser fuzz targets, the parses and the builders: the input
// of every case, written only when the fuzz script asks.
TEST(CaseFiles, WritesFuzzSeedsWhenAsked) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    for (const char* target : {"parse", "build"}) {
        const std::filesystem::path folder = std::filesystem::path(root) / target;
        std::filesystem::create_directories(folder);
        int n = 0;
        for (const grammar_case& c : all_cases()) {
            std::ofstream(folder / ("case_" + std::to_string(++n)), std::ios::binary) << c.input;
        }
    }
}

}  // namespace
