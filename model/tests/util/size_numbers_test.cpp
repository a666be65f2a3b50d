// Numbers with size letters, read and written.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "nbx/util.h"

namespace {

using nbx::NBXUtil;

constexpr std::int64_t K = 1024;

struct read_case {
    const char* text;
    const char* modifiers;
    std::int64_t expected;
};

class InterpretModifiedNumber : public ::testing::TestWithParam<read_case> {};

TEST_P(InterpretModifiedNumber, ReadsTheNumberTimesItsLetter) {
    const read_case& c = GetParam();
    EXPECT_EQ(NBXUtil::interpretModifiedNumber(c.text, c.modifiers), c.expected) << c.text << " with " << c.modifiers;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpretModifiedNumber,
                         ::testing::Values(read_case{"", "KMGT", -1}, read_case{"abc", "KMGT", 0},
                                           read_case{"3000", "KMGT", 3000}, read_case{"512K", "KMG", 512 * K},
                                           read_case{"1.5M", "KMGT", K* K},
                                           read_case{"1T", "KMG", 1},  // T is not searched
                                           read_case{"1T", "KMGT", K* K* K* K},
                                           read_case{"2M5K", "KMGT", 2 * K},  // cut at K, searched first
                                           read_case{"2k", "KMGT", 2},        // lower case does not multiply
                                           read_case{"  -3K", "KMGT", -3 * K},
                                           // Sizes of 2^31 and more read in full, not through 32 bits.
                                           read_case{"2G", "KMG", 2 * K* K* K}, read_case{"4G", "KMGT", 4 * K* K* K},
                                           read_case{"3000000000", "KMGT", 3000000000LL},
                                           read_case{"8191T", "KMGT", 8191 * K* K* K* K},
                                           read_case{"9223372036854775807", "", INT64_MAX}));

TEST(InterpretModifiedNumberLimits, ANumberBeyond64BitsIsNotWrapped) {
    // 8192T is 2^53; 8388608T is 2^63, one past the largest number.
    EXPECT_EQ(NBXUtil::readModifiedNumber("8388607T", "KMGT"), 8388607 * K * K * K * K);
    EXPECT_EQ(NBXUtil::readModifiedNumber("8388608T", "KMGT"), std::nullopt);
    EXPECT_EQ(NBXUtil::readModifiedNumber("-8388608T", "KMGT"), INT64_MIN);
    EXPECT_EQ(NBXUtil::readModifiedNumber("99999999999999999999", "KMGT"), std::nullopt);
    EXPECT_EQ(NBXUtil::interpretModifiedNumber("8388608T", "KMGT"), -1);
}

struct display_case {
    std::int64_t value;
    const char* modifiers;
    const char* text;
    std::int64_t shown;
    char letter;
};

class ModifiedNumberBestDisplayString : public ::testing::TestWithParam<display_case> {};

TEST_P(ModifiedNumberBestDisplayString, UsesTheLargestLetterThatDividesExactly) {
    const display_case& c = GetParam();
    std::int64_t shown = 77;
    char letter = 'x';
    EXPECT_EQ(NBXUtil::modifiedNumberBestDisplayString(c.value, c.modifiers, &shown, &letter), c.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(letter, c.letter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedNumberBestDisplayString,
    ::testing::Values(display_case{2048, "KMGT", "2K", 2, 'K'}, display_case{1536, "KMGT", "1536", 1536, '\0'},
                      display_case{K * K, "KMGT", "1M", 1, 'M'}, display_case{3 * K * K * K, "KMGT", "3G", 3, 'G'},
                      display_case{0, "KMGT", "0", 0, '\0'}, display_case{-1024, "KMGT", "-1024", -1024, '\0'},
                      display_case{K * K * K * K, "KMG", "1024G", 1024, 'G'},
                      display_case{K * K * K * K, "KMGT", "1T", 1, 'T'}, display_case{2048, "", "2048", 2048, '\0'},
                      display_case{2048, "MG", "2048", 2048, '\0'}));

TEST(ModifiedNumberRoundTrip, EveryDisplayedSizeReadsBack) {
    for (const std::int64_t value : {std::int64_t{1}, 1023 * K, 5 * K * K, 7 * K * K * K, 3 * K * K * K * K})
        EXPECT_EQ(NBXUtil::interpretModifiedNumber(NBXUtil::modifiedNumberBestDisplayString(value, "KMGT"), "KMGT"),
                  value);
}

TEST(FileNameProper, KeepsTheNameWithoutFolderAndExtension) {
    EXPECT_EQ(NBXUtil::fileNameProper("/models/sales.model.nbx"), "sales.model");
    EXPECT_EQ(NBXUtil::fileNameProper("C:\\Models\\sales.nbx"), "sales");
    EXPECT_EQ(NBXUtil::fileNameProper("plain"), "plain");
    EXPECT_EQ(NBXUtil::fileNameProper(nullptr), "");
}

TEST(ApplicationDirectory, IsTheFolderOfTheRunningProgram) {
    const std::string folder = NBXUtil::getApplicationCurrentDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_FALSE(NBXUtil::fileExists((folder + "no such file here").c_str()));
    EXPECT_FALSE(NBXUtil::fileExists(nullptr));
}

}  // namespace
