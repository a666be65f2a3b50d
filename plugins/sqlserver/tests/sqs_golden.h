#pragma once
// Golden texts of the SQL Server tests. With QM_WRITE_GOLDEN set, a test
// writes the text it made in place of the golden file (to be reviewed before
// it is committed) and fails, so that a run never passes by writing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace sqs_test {

inline std::string sqs_golden_path(const char* name) { return std::string(QM_GOLDEN_FOLDER) + "/" + name; }

inline void expect_golden(const char* name, const std::string& text) {
    if (std::getenv("QM_WRITE_GOLDEN") != nullptr) {
        std::ofstream(sqs_golden_path(name), std::ios::binary) << text;
        ADD_FAILURE() << "wrote " << sqs_golden_path(name);
        return;
    }
    std::ifstream in(sqs_golden_path(name), std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << name;
}

}  // namespace sqs_test
