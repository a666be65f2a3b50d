// Literal values and the types VBScript gives them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "date_literal.h"
#include "test_support.h"

namespace qm::vbscript {
namespace {

using testing::dumpBody;
using testing::parseOk;

// The literal of `x = <text>`, with the program that owns its text.
struct ParsedLiteral {
    std::shared_ptr<const Program> program;
    LiteralValue value;
};

ParsedLiteral parseLiteral(const std::string& text) {
    ParsedLiteral parsed{parseOk("x = " + text), {}};
    if (!parsed.program) return parsed;
    const auto& assign = parsed.program->body()[0]->as<AssignStmt>();
    if (assign.value->kind != ExprKind::Literal) {
        ADD_FAILURE() << text << " is no literal: " << dump(*assign.value);
        return parsed;
    }
    parsed.value = assign.value->as<LiteralExpr>().value;
    return parsed;
}

LiteralValue literalOf(const std::string& text) { return parseLiteral(text).value; }

struct IntegerCase {
    const char* text;
    LiteralType type;
    std::int32_t value;
};

TEST(LiteralTest, WholeNumbersTakeTheSmallestTypeThatHoldsThem) {
    const IntegerCase cases[] = {
        {"0", LiteralType::Integer, 0},        {"32767", LiteralType::Integer, 32767},
        {"32768", LiteralType::Long, 32768},   {"2147483647", LiteralType::Long, 2147483647},
        {"-1", LiteralType::Integer, -1},      {"-32767", LiteralType::Integer, -32767},
        {"-32768", LiteralType::Long, -32768},  // the minus applies to the Long 32768
        {"007", LiteralType::Integer, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LiteralValue v = literalOf(c.text);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.integer, c.value);
    }
}

TEST(LiteralTest, HexAndOctalAreSixteenOrThirtyTwoBitPatterns) {
    const IntegerCase cases[] = {
        {"&HFF", LiteralType::Integer, 255},
        {"&hff", LiteralType::Integer, 255},
        {"&H7FFF", LiteralType::Integer, 32767},
        {"&H8000", LiteralType::Integer, -32768},
        {"&HFFFF", LiteralType::Integer, -1},
        {"&HFFFF&", LiteralType::Long, 65535},
        {"&H10000", LiteralType::Long, 65536},
        {"&H7FFFFFFF", LiteralType::Long, 2147483647},
        {"&HFFFFFFFF", LiteralType::Long, -1},
        {"&H0000000001", LiteralType::Integer, 1},  // leading zeros do not count
        {"&O17", LiteralType::Integer, 15},
        {"&o777", LiteralType::Integer, 511},
        {"&17", LiteralType::Integer, 15},
        {"&17&", LiteralType::Long, 15},
        {"&O177777", LiteralType::Integer, -1},
        {"&O37777777777", LiteralType::Long, -1},
        {"-&H8000", LiteralType::Long, 32768},  // negating the Integer -32768 overflows to Long
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LiteralValue v = literalOf(c.text);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.integer, c.value);
    }
}

TEST(LiteralTest, FractionsExponentsAndLargeWholeNumbersAreDouble) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {".5", 0.5},
        {"1.", 1.0},
        {"1.0", 1.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-2", 0.025},
        {"2147483648", 2147483648.0},
        {"-2147483648", -2147483648.0},
        {"99999999999999999999", 1e20},
        {"-&H80000000", 2147483648.0},  // negating the Long minimum overflows to Double
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LiteralValue v = literalOf(c.text);
        EXPECT_EQ(v.type, LiteralType::Double);
        EXPECT_DOUBLE_EQ(v.number, c.value);
    }
}

TEST(LiteralTest, KeywordLiterals) {
    EXPECT_EQ(literalOf("True").type, LiteralType::Boolean);
    EXPECT_TRUE(literalOf("true").boolean);
    EXPECT_FALSE(literalOf("FALSE").boolean);
    EXPECT_EQ(literalOf("Empty").type, LiteralType::Empty);
    EXPECT_EQ(literalOf("Null").type, LiteralType::Null);
    EXPECT_EQ(literalOf("Nothing").type, LiteralType::Nothing);
}

TEST(LiteralTest, StringsAreUnescaped) {
    const ParsedLiteral quoted = parseLiteral(R"("He said ""no"".")");
    EXPECT_EQ(quoted.value.type, LiteralType::String);
    EXPECT_EQ(quoted.value.text, "He said \"no\".");
    EXPECT_EQ(parseLiteral(R"("")").value.text, "");
    EXPECT_EQ(parseLiteral(R"("""")").value.text, "\"");
    EXPECT_EQ(parseLiteral("\"a ' not a comment : Rem\"").value.text, "a ' not a comment : Rem");
}

TEST(LiteralTest, DatesAreDaysSince30December1899) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"#1/2/2003#", 37623.0},
        {"#01/02/2003#", 37623.0},
        {"#2003-01-02#", 37623.0},
        {"#2003/1/2#", 37623.0},
        {"#January 2, 2003#", 37623.0},
        {"#2 Jan 2003#", 37623.0},
        {"#jan 2 2003#", 37623.0},
        {"#13/1/2003#", 37634.0},  // 13 cannot be a month: day first
        {"#12/30/1899#", 0.0},
        {"#12/31/1899#", 1.0},
        {"#2/29/2000#", 36585.0},
        {"#1/1/30#", 10959.0},  // 1930
        {"#1/1/29#", 47119.0},  // 2029
        {"#1/1/100#", -657434.0},
        {"#10:30 AM#", 0.4375},
        {"#10:30:00#", 0.4375},
        {"#6 PM#", 0.75},
        {"#12:00 AM#", 0.0},
        {"#12:15 PM#", 0.5104166666666666},
        {"#1/2/2003 6:00 PM#", 37623.75},
        {"# 1/2/2003  18:00:00 #", 37623.75},
        {"#12/29/1899 6:00#", -1.25},  // before the epoch the time still counts forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LiteralValue v = literalOf(c.text);
        EXPECT_EQ(v.type, LiteralType::Date);
        EXPECT_DOUBLE_EQ(v.number, c.value);
    }
}

TEST(LiteralTest, DateWithoutYearTakesTheCurrentYear) {
    const double value = literalOf("#3/4#").number;
    const double expected = static_cast<double>(detail::daysSinceEpoch(detail::currentLocalYear(), 3, 4));
    // Tolerate a change of year between the two clock readings.
    EXPECT_TRUE(value == expected ||
                value == static_cast<double>(detail::daysSinceEpoch(detail::currentLocalYear() - 1, 3, 4)));
}

TEST(LiteralTest, InvalidLiteralsAreSyntaxErrors) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"x = #2/30/2003#", "error 1002 at 1:5"},
        {"x = #2/29/2001#", "error 1002 at 1:5"},
        {"x = #13/13/2003#", "error 1002 at 1:5"},
        {"x = #1/2/2003 25:00#", "error 1002 at 1:5"},
        {"x = #13:00 PM#", "error 1002 at 1:5"},
        {"x = #hello#", "error 1002 at 1:5"},
        {"x = ##", "error 1002 at 1:5"},
        {"x = #1/2/2003", "error 1002 at 1:5"},
        {"x = #1/2/2003\n#", "error 1002 at 1:5"},
        {"x = &H100000000", "error 1031 at 1:5"},
        {"x = &O40000000000", "error 1031 at 1:5"},
        {"x = &18", "error 1031 at 1:5"},
        {"x = 1e999", "error 1031 at 1:5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(dumpBody(c.script), c.error);
    }
}

TEST(LiteralTest, DumpShowsTheTypeOfEachLiteral) {
    EXPECT_EQ(dumpBody(R"(x = Array(1, 70000, 1.5, "a""b", #1/2/2003 10:30:05#, #6:00#, True, Null, Empty))"),
              R"((assign x (call Array 1 70000& 1.5# "a""b" #2003-01-02 10:30:05# #06:00:00# True Null Empty)))");
}

}  // namespace
}  // namespace qm::vbscript
