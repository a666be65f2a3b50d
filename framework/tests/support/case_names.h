#pragma once
// A case of a table of test cases named for the test's name: its letters
// and digits, every other character an underscore.

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace opf_test {

template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return name;
}

}  // namespace opf_test
