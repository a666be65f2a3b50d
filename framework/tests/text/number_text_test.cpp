#include "opf/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

struct int32_case {
    const char* text;
    std::int32_t expected;
};

TEST(NumberText, ParseInt32Prefix) {
    const int32_case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12", 12},
        {"  \t\n\v\f\r42", 42},
        {"+7", 7},
        {"-7", -7},
        {"12abc", 12},
        {"12 34", 12},
        {"1.9", 1},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {"0x1F", 0},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(opf::parse_int32_prefix(c.text), c.expected) << '"' << c.text << '"';
}

struct int64_case {
    const char* text;
    std::int64_t expected;
};

TEST(NumberText, ParseInt64PrefixWrapsThroughUnsigned) {
    const int64_case cases[] = {
        {"", 0},
        {"x1", 0},
        {"-5", -5},
        {" 123456789012", 123456789012},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        // Unsigned 64-bit text reads back to the same bits.
        {"18446744073709551615", -1},
        {"18446744073709551616", 0},
        {"9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"42xyz", 42},
    };
    for (const auto& c : cases) EXPECT_EQ(opf::parse_int64_prefix(c.text), c.expected) << '"' << c.text << '"';
}

struct double_case {
    const char* text;
    double expected;
};

// The whole text, as the program writes numbers into its files, within the
// range; anything else answers false and leaves the target as it was.
TEST(NumberText, ParseWholeNumberTakesTheWholeTextInItsRange) {
    constexpr std::int64_t kept = 77;
    constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* text;
        std::int64_t least;
        std::int64_t most;
        bool read;
        std::int64_t value;
    } cases[] = {
        {"0", 0, 10, true, 0},
        {"1174", 1, 4294967295, true, 1174},
        {"007", 0, 10, true, 7},
        {"-5", -10, 10, true, -5},
        {"-5", 0, 4294967295, false, kept},
        {"-0", 0, 10, false, kept},
        {"+1174", 0, 4294967295, false, kept},
        {" 1174", 0, 4294967295, false, kept},
        {"1174 ", 0, 4294967295, false, kept},
        {"1174x", 0, 4294967295, false, kept},
        {"11 74", 0, 4294967295, false, kept},
        {"", 0, 10, false, kept},
        {"-", -10, 10, false, kept},
        {"--5", -10, 10, false, kept},
        {"0", 1, 10, false, kept},
        {"11", 1, 10, false, kept},
        {"-11", -10, 10, false, kept},
        {"4294967295", 0, 4294967295, true, 4294967295},
        {"4294967296", 0, 4294967295, false, kept},
        {"9223372036854775807", i64_min, i64_max, true, i64_max},
        {"9223372036854775808", i64_min, i64_max, false, kept},
        {"-9223372036854775808", i64_min, i64_max, true, i64_min},
        {"-9223372036854775809", i64_min, i64_max, false, kept},
        {"99999999999999999999999999", i64_min, i64_max, false, kept},
        {"18446744073709551621", 0, 10, false, kept},  // wraps to 5 in 64 bits
    };
    for (const auto& c : cases) {
        std::int64_t value = kept;
        EXPECT_EQ(opf::parse_whole_number(c.text, c.least, c.most, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ParseDoublePrefix) {
    const double inf = std::numeric_limits<double>::infinity();
    const double_case cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"0.5", 0.5},
        {"  -2.5e3xyz", -2500.0},
        {"+1.25", 1.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e", 1.0},
        {"1e+06", 1e6},
        {"1e-05", 1e-5},
        {"0.123457", 0.123457},
        {"12,5", 12.0},
        {"--1", 0.0},
        {"+-1", 0.0},
        {"-+1", 0.0},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"0.000000000000000000001e-400", 0.0},
        {"inf", inf},
        {"-inf", -inf},
    };
    for (const auto& c : cases) EXPECT_EQ(opf::parse_double_prefix(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_TRUE(std::isnan(opf::parse_double_prefix("nan")));
}

TEST(NumberText, FormatIntegers) {
    EXPECT_EQ(opf::format_int(0), "0");
    EXPECT_EQ(opf::format_int(-5), "-5");
    EXPECT_EQ(opf::format_int(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(opf::format_uint(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

// "%g" text must be exactly what printf gives in the "C" locale (the tests
// run with LC_ALL=C.UTF-8, whose decimal point is '.').
TEST(NumberText, FormatDoubleGMatchesPrintfG) {
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ".");
    const double values[] = {0.0,       -0.0,      1.0,    -1.5,      0.1234567, 123456.0,
                             1234567.0, 1e-5,      0.0001, 1e100,     -2.5e-300, 1e21,
                             99999.95,  999999.5,  0.1,    1.0 / 3.0, 5e-324,    1.7976931348623157e308,
                             100.0,     3.14159265};
    for (double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", v);
        EXPECT_EQ(opf::format_double_g(v), expected) << v;
    }
    EXPECT_EQ(opf::format_double_g(0.1234567), "0.123457");
    EXPECT_EQ(opf::format_double_g(std::numeric_limits<double>::infinity()), "inf");
}

TEST(NumberText, RoundTripTextKeepsEveryBit) {
    std::mt19937_64 random(20240611);
    const double fixed[] = {0.1234567, 0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, -0.0, 1e21, 123456789.125};
    for (double v : fixed) {
        const std::string text = opf::format_double_round_trip(v);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(opf::parse_double_prefix(text)), std::bit_cast<std::uint64_t>(v))
            << text;
    }
    for (int i = 0; i < 2000; ++i) {
        const double v = std::bit_cast<double>(random());
        if (!std::isfinite(v)) continue;
        const std::string text = opf::format_double_round_trip(v);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(opf::parse_double_prefix(text)), std::bit_cast<std::uint64_t>(v))
            << text;
    }
    EXPECT_EQ(opf::format_double_round_trip(0.5), "0.5");
}

// A numpunct that writes a decimal comma and groups thousands, as a German
// user's environment would.
class comma_numpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a decimal-comma locale for the C library when the machine has
// one, and always for C++ streams; restores both afterwards.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        saved_c_locale_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                c_comma_locale_ = name;
                break;
            }
        }
        saved_global_ = std::locale::global(std::locale(std::locale::classic(), new comma_numpunct));
    }
    void TearDown() override {
        std::locale::global(saved_global_);
        std::setlocale(LC_ALL, saved_c_locale_.c_str());
    }

    std::string saved_c_locale_;
    std::locale saved_global_;
    std::string c_comma_locale_;
};

TEST_F(CommaLocale, ConversionsIgnoreTheLocale) {
    // The comma locale is really in force for stream users...
    std::ostringstream stream;
    stream << 1234.5;
    EXPECT_EQ(stream.str(), "1.234,5");
    if (!c_comma_locale_.empty()) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%g", 0.5);
        EXPECT_EQ(std::string(printed), "0,5") << c_comma_locale_;
    }

    // ...but not for ours.
    EXPECT_EQ(opf::format_double_g(1234.5), "1234.5");
    EXPECT_EQ(opf::format_double_round_trip(0.1234567), "0.1234567");
    EXPECT_EQ(opf::format_int(1234567), "1234567");
    EXPECT_EQ(opf::parse_double_prefix("0.1234567"), 0.1234567);
    EXPECT_EQ(opf::parse_double_prefix("1,5"), 1.0);
    EXPECT_EQ(opf::parse_int32_prefix("1.234"), 1);
    const double value = -98765.4321e-7;
    EXPECT_EQ(opf::parse_double_prefix(opf::format_double_round_trip(value)), value);
    if (c_comma_locale_.empty())
        std::printf("note: no decimal-comma C locale installed; checked the C++ global locale only\n");
}

}  // namespace
