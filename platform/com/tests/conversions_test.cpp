// Conversions between subtypes, their errors, and numbers as text.

#include <gtest/gtest.h>

#include <span>

#include <cstdint>
#include <string>
#include <vector>

#include "qm/automation/conversions.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

TEST(Conversions, IntegerConversionsRoundHalfToEven) {
    struct Case {
        double value;
        std::int16_t expected;
    };
    for (const Case& c : std::vector<Case>{{2.5, 2},
                                           {3.5, 4},
                                           {-2.5, -2},
                                           {-3.5, -4},
                                           {2.4999, 2},
                                           {0.5, 0},
                                           {1.5, 2},
                                           {32767.4, 32767},
                                           {-32768.5, -32768}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toInteger(f64(c.value)), c.expected);
        EXPECT_EQ(toLong(f64(c.value)), c.expected);
    }
    EXPECT_EQ(toByte(f64(254.5)), 254);
    EXPECT_EQ(toLong(cur(2.5)), 2);
    EXPECT_EQ(toLong(cur(-3.5)), -4);
}

TEST(Conversions, OutOfRangeOverflows) {
    struct Case {
        std::string label;
        std::function<void()> convert;
    };
    const std::vector<Case> cases = {
        {"CInt(32767.5)", [] { toInteger(f64(32767.5)); }},
        {"CInt(-32769)", [] { toInteger(i32(-32769)); }},
        {"CByte(-1)", [] { toByte(i16(-1)); }},
        {"CByte(255.5)", [] { toByte(f64(255.5)); }},
        {"CLng(2^31)", [] { toLong(f64(2147483648.0)); }},
        {"CSng(1e39)", [] { toSingle(f64(1e39)); }},
        {"CCur(1e19)", [] { toCurrency(f64(1e19)); }},
        {"CDate(1e7)", [] { toDate(f64(1e7)); }},
        {"CDbl(\"1e999\")", [] { toDouble(str("1e999")); }},
        {"CLng(\"&H100000000\")", [] { toLong(str("&H100000000")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(errorNumberOf(c.convert), 6);
    }
}

TEST(Conversions, EmptyNullAndIncompatibleSubtypes) {
    EXPECT_EQ(toLong(Variant()), 0);
    EXPECT_EQ(toString(Variant()), "");
    EXPECT_FALSE(toBoolean(Variant()));
    EXPECT_EQ(toDate(Variant()).days, 0.0);
    for (const VarType target : {VarType::Boolean, VarType::Byte, VarType::Integer, VarType::Long, VarType::Single,
                                 VarType::Double, VarType::Currency, VarType::Date, VarType::String}) {
        SCOPED_TRACE(static_cast<int>(target));
        EXPECT_EQ(errorNumberOf([&] { convertTo(Variant::null(), target); }), 94);
        EXPECT_EQ(errorNumberOf([&] { convertTo(Variant::ofArray(VariantArray()), target); }), 13);
        EXPECT_EQ(errorNumberOf([&] { convertTo(Variant::ofError(5), target); }), 13);
        EXPECT_EQ(errorNumberOf([&] { convertTo(Variant::nothing(), target); }), 91);
    }
    EXPECT_EQ(errorNumberOf([] { convertTo(i16(1), VarType::Object); }), 13);
}

struct NumberCase {
    const char* text;
    NumberParseStatus status;
    double value;
};

void expectParsedNumbers(std::span<const NumberCase> cases) {
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedNumber parsed = parseNumber(c.text);
        EXPECT_EQ(parsed.status, c.status);
        if (c.status == NumberParseStatus::Ok) {
            EXPECT_DOUBLE_EQ(parsed.value, c.value);
        }
    }
}

TEST(Conversions, StringsToNumbers) {
    const std::vector<NumberCase> cases = {
        {"42", NumberParseStatus::Ok, 42},
        {"  -1.5  ", NumberParseStatus::Ok, -1.5},
        {"+3", NumberParseStatus::Ok, 3},
        {".5", NumberParseStatus::Ok, 0.5},
        {"5.", NumberParseStatus::Ok, 5},
        {"1e3", NumberParseStatus::Ok, 1000},
        {"1E-2", NumberParseStatus::Ok, 0.01},
        {"2d2", NumberParseStatus::Ok, 200},
        {"&H10", NumberParseStatus::Ok, 16},
        {"&hff", NumberParseStatus::Ok, 255},
        {"&HFFFF", NumberParseStatus::Ok, -1},
        {"&H10000", NumberParseStatus::Ok, 65536},
        {"&HFFFFFFFF", NumberParseStatus::Ok, -1},
        {"&O17", NumberParseStatus::Ok, 15},
        {"1e-400", NumberParseStatus::Ok, 0},
        {"1e400", NumberParseStatus::Overflow, 0},
        {"", NumberParseStatus::NotNumeric, 0},
        {"   ", NumberParseStatus::NotNumeric, 0},
        {"abc", NumberParseStatus::NotNumeric, 0},
        {"1,5", NumberParseStatus::Ok, 15},  // separators are not checked against the grouping
        {"1.2.3", NumberParseStatus::NotNumeric, 0},
        {"1e", NumberParseStatus::NotNumeric, 0},
        {"&H", NumberParseStatus::NotNumeric, 0},
        {"&O8", NumberParseStatus::NotNumeric, 0},
        {"True", NumberParseStatus::NotNumeric, 0},
        {"- 1", NumberParseStatus::NotNumeric, 0},
        {"inf", NumberParseStatus::NotNumeric, 0},
        {"nan", NumberParseStatus::NotNumeric, 0},
    };
    expectParsedNumbers(cases);
    EXPECT_EQ(errorNumberOf([] { toDouble(str("abc")); }), 13);
    EXPECT_EQ(toInteger(str(" 2.5 ")), 2);
}

// Text as the locale-aware number parser of the US-English locale reads it:
// thousands separators, a leading currency symbol, a negative in parentheses.
TEST(Conversions, NumbersWithSeparatorsCurrencyAndParentheses) {
    const NumberCase cases[] = {
        {"1,000", NumberParseStatus::Ok, 1000},           {" 12,345,678.5 ", NumberParseStatus::Ok, 12345678.5},
        {"-1,000", NumberParseStatus::Ok, -1000},         {"$1.5", NumberParseStatus::Ok, 1.5},
        {"$1,000", NumberParseStatus::Ok, 1000},          {"-$1.5", NumberParseStatus::Ok, -1.5},
        {"$-1.5", NumberParseStatus::Ok, -1.5},           {"(5)", NumberParseStatus::Ok, -5},
        {"($1,000.25)", NumberParseStatus::Ok, -1000.25}, {"(1e3)", NumberParseStatus::Ok, -1000},
        {",5", NumberParseStatus::NotNumeric, 0},         {"1,", NumberParseStatus::NotNumeric, 0},
        {"1,,000", NumberParseStatus::NotNumeric, 0},     {"1,.5", NumberParseStatus::NotNumeric, 0},
        {"1.000,5", NumberParseStatus::NotNumeric, 0},    {"$", NumberParseStatus::NotNumeric, 0},
        {"$$1", NumberParseStatus::NotNumeric, 0},        {"1$", NumberParseStatus::NotNumeric, 0},
        {"--1", NumberParseStatus::NotNumeric, 0},        {"(-5)", NumberParseStatus::NotNumeric, 0},
        {"(5", NumberParseStatus::NotNumeric, 0},         {"5)", NumberParseStatus::NotNumeric, 0},
        {"()", NumberParseStatus::NotNumeric, 0},         {"( 5)", NumberParseStatus::NotNumeric, 0},
        {"&H1,0", NumberParseStatus::NotNumeric, 0},
    };
    expectParsedNumbers(cases);
    EXPECT_TRUE(isNumeric(str("1,000")));
    EXPECT_TRUE(isNumeric(str("$1.5")));
    EXPECT_EQ(toDouble(str("(5)")), -5.0);
}

TEST(Conversions, ToBoolean) {
    EXPECT_TRUE(toBoolean(str("True")));
    EXPECT_TRUE(toBoolean(str(" true ")));
    EXPECT_FALSE(toBoolean(str("FALSE")));
    EXPECT_TRUE(toBoolean(str("-1")));
    EXPECT_FALSE(toBoolean(str("0")));
    EXPECT_TRUE(toBoolean(f64(0.1)));
    EXPECT_TRUE(toBoolean(cur(0.0001)));
    EXPECT_EQ(errorNumberOf([] { toBoolean(str("yes")); }), 13);
    EXPECT_EQ(toInteger(boolean(true)), -1);
    EXPECT_EQ(toString(boolean(false)), "False");
}

TEST(Conversions, NumbersAsText) {
    struct Case {
        Variant value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {f64(0), "0"},
        {f64(-0.0), "0"},
        {f64(-1.5), "-1.5"},
        {f64(1e20), "1E+20"},
        {f64(1e15), "1E+15"},
        {f64(123456789012345), "123456789012345"},
        {f64(0.0001), "0.0001"},
        {f64(0.00001), "1E-05"},
        {f64(1.0 / 3.0), "0.333333333333333"},
        {f64(2.0 / 3.0), "0.666666666666667"},
        {f64(0.1 + 0.2), "0.3"},
        {f64(1.5e-7), "1.5E-07"},
        {f64(-2.5e100), "-2.5E+100"},
        {f64(1.7976931348623157e308), "1.79769313486232E+308"},
        {f64(100), "100"},
        {f32(0.1f), "0.1"},
        {f32(1.0f / 3.0f), "0.3333333"},
        {f32(10000000.0f), "1E+07"},
        {f32(1234567.0f), "1234567"},
        {cur(1.5), "1.5"},
        {cur(-0.0001), "-0.0001"},
        {cur(2), "2"},
        {Variant::ofCurrency(Currency{std::numeric_limits<std::int64_t>::min()}), "-922337203685477.5808"},
        {i16(-32768), "-32768"},
        {u8(255), "255"},
        {i32(2147483647), "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(toString(c.value), c.expected);
    }
}

TEST(Conversions, TextRoundTripsThroughDouble) {
    for (const double value : {0.1, 123.456, -98765.4321, 1e-10, 6.02214076e23}) {
        SCOPED_TRACE(value);
        EXPECT_DOUBLE_EQ(toDouble(Variant::ofString(toString(f64(value)))), value);
    }
}

TEST(Conversions, CurrencyRoundsToFourDecimalsHalfToEven) {
    EXPECT_EQ(toCurrency(f64(0.5)).scaled, 5000);
    EXPECT_EQ(toCurrency(f64(-1.25)).scaled, -12500);
    EXPECT_EQ(toCurrency(i32(-2147483647 - 1)).scaled, -21474836480000);
    EXPECT_EQ(toCurrency(str("12.34")).scaled, 123400);
}

TEST(Conversions, DatesFromNumbersAndText) {
    EXPECT_EQ(toDate(i32(46387)).days, 46387.0);
    EXPECT_EQ(toDate(str("2026-12-31")).days, 46387.0);
    EXPECT_EQ(errorNumberOf([] { toDate(str("31.12.2026")); }), 13);
    EXPECT_EQ(toString(date(46387.5)), "12/31/2026 12:00:00 PM");
    EXPECT_EQ(toDouble(date(2.25)), 2.25);
}

TEST(Conversions, TypeQueries) {
    EXPECT_TRUE(isNumeric(Variant()));
    EXPECT_TRUE(isNumeric(str(" 12 ")));
    EXPECT_TRUE(isNumeric(boolean(true)));
    EXPECT_FALSE(isNumeric(str("12a")));
    EXPECT_FALSE(isNumeric(Variant::null()));
    EXPECT_FALSE(isNumeric(date(1)));
    EXPECT_TRUE(isDate(str("1:30 PM")));
    EXPECT_TRUE(isDate(date(0)));
    EXPECT_FALSE(isDate(str("13/45/2026")));
    EXPECT_FALSE(isDate(i16(1)));

    struct Case {
        Variant value;
        const char* name;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {Variant(), "Empty", 0},
        {Variant::null(), "Null", 1},
        {i16(1), "Integer", 2},
        {i32(1), "Long", 3},
        {f32(1), "Single", 4},
        {f64(1), "Double", 5},
        {cur(1), "Currency", 6},
        {date(1), "Date", 7},
        {str(""), "String", 8},
        {Variant::nothing(), "Nothing", 9},
        {Variant::ofError(5), "Error", 10},
        {boolean(true), "Boolean", 11},
        {u8(1), "Byte", 17},
        {Variant::ofArray(VariantArray::fromElements({})), "Variant()", 8204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typeName(c.value), c.name);
        EXPECT_EQ(varTypeCode(c.value), c.code);
    }
}

}  // namespace
}  // namespace qm::automation
