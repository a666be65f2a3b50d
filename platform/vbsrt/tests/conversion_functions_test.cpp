// The C* conversions, Hex, Oct and the type queries, for every subtype.

#include <limits>

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class ConversionFunctions : public BuiltinTest {};

TEST_F(ConversionFunctions, ConversionsGiveTheirSubtype) {
    expectCases({
        {"CBool of a number", "CBool", {i16(5)}, boolean(true)},
        {"CBool of zero", "CBool", {f64(0)}, boolean(false)},
        {"CBool of text", "CBool", {str("false")}, boolean(false)},
        {"CByte", "CByte", {f64(254.5)}, u8(254)},
        {"CInt rounds half to even", "CInt", {f64(2.5)}, i16(2)},
        {"CInt rounds half to even upwards", "CInt", {f64(3.5)}, i16(4)},
        {"CInt of text", "CInt", {str(" -12 ")}, i16(-12)},
        {"CInt of a hex literal text", "CInt", {str("&HFFFF")}, i16(-1)},
        {"CLng", "CLng", {f64(-2147483648.0)}, i32(std::numeric_limits<std::int32_t>::min())},
        {"CSng", "CSng", {f64(0.5)}, f32(0.5f)},
        {"CDbl of text", "CDbl", {str("1.5e3")}, f64(1500)},
        {"CDbl of a thousands separator", "CDbl", {str("1,000")}, f64(1000)},
        {"CDbl of a negative in parentheses", "CDbl", {str("(5)")}, f64(-5)},
        {"CInt of a thousands separator", "CInt", {str("1,000")}, i16(1000)},
        {"CCur of an amount of dollars",
         "CCur",
         {str("$1,234.5")},
         Variant::ofCurrency(automation::Currency{12345000})},
        {"CCur keeps four decimals", "CCur", {f64(1.23456)}, Variant::ofCurrency(automation::Currency{12346})},
        {"CDate of text", "CDate", {str("12/31/2026 1:02:03 PM")}, date(2026, 12, 31, 13, 2, 3)},
        {"CDate of a number", "CDate", {i16(1)}, date(1899, 12, 31)},
        {"CDate of a month name", "CDate", {str("October 19, 1962")}, date(1962, 10, 19)},
        {"CDate of a day before the month", "CDate", {str("12 January 2003")}, date(2003, 1, 12)},
        {"CStr of a Double", "CStr", {f64(0.1)}, str("0.1")},
        {"CStr of a Boolean", "CStr", {boolean(true)}, str("True")},
        {"CStr of a date", "CStr", {date(2026, 12, 31, 13, 2, 3)}, str("12/31/2026 1:02:03 PM")},
        {"CStr of Empty", "CStr", {empty()}, str("")},
        {"CStr of an object's default value", "CStr", {field(i16(42))}, str("42")},
    });
}

TEST_F(ConversionFunctions, ConversionsRejectWhatDoesNotFit) {
    expectErrors({
        {"CInt(40000)", "CInt", {i32(40000)}, 6},
        {"CInt(-32768.6)", "CInt", {f64(-32768.6)}, 6},
        {"CByte(-1)", "CByte", {i16(-1)}, 6},
        {"CByte(256)", "CByte", {i16(256)}, 6},
        {"CLng(2^31)", "CLng", {f64(2147483648.0)}, 6},
        {"CSng(1e39)", "CSng", {f64(1e39)}, 6},
        {"CCur(1e16)", "CCur", {f64(1e16)}, 6},
        {"CDate of a number out of range", "CDate", {f64(3e6)}, 6},
        {"CInt of words", "CInt", {str("twelve")}, 13},
        {"CDate of words", "CDate", {str("someday")}, 13},
        {"CDbl of an array", "CDbl", {strings({"1"})}, 13},
        {"CStr of Nothing", "CStr", {Variant::nothing()}, 91},
    });
    for (const char* name : {"CBool", "CByte", "CCur", "CDate", "CDbl", "CInt", "CLng", "CSng", "CStr"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf(name, {null()}), 94);
    }
}

TEST_F(ConversionFunctions, HexAndOctUseTheWidthOfTheSubtype) {
    expectCases({
        {"Hex(255)", "Hex", {i16(255)}, str("FF")},
        {"Hex(0)", "Hex", {i16(0)}, str("0")},
        {"Hex(-1) of an Integer", "Hex", {i16(-1)}, str("FFFF")},
        {"Hex(-32768) of an Integer", "Hex", {i16(-32768)}, str("8000")},
        {"Hex(-65536) of a Long", "Hex", {i32(-65536)}, str("FFFF0000")},
        {"Hex(-1) of a Long", "Hex", {i32(-1)}, str("FFFFFFFF")},
        {"Hex of a Byte", "Hex", {u8(171)}, str("AB")},
        {"Hex(True)", "Hex", {boolean(true)}, str("FFFF")},
        {"Hex rounds a Double half to even", "Hex", {f64(10.5)}, str("A")},
        {"Hex of text", "Hex", {str("4096")}, str("1000")},
        {"Hex of Empty", "Hex", {empty()}, str("0")},
        {"Hex of Null", "Hex", {null()}, null()},
        {"Oct(8)", "Oct", {i16(8)}, str("10")},
        {"Oct(-1) of an Integer", "Oct", {i16(-1)}, str("177777")},
        {"Oct(-1) of a Long", "Oct", {i32(-1)}, str("37777777777")},
        {"Oct of Null", "Oct", {null()}, null()},
    });
    expectErrors({
        {"Hex beyond Long", "Hex", {f64(4294967296.0)}, 6},
        {"Hex of words", "Hex", {str("x")}, 13},
    });
}

TEST_F(ConversionFunctions, TypeNameAndVarTypeOfEverySubtype) {
    struct Subtype {
        Variant value;
        const char* typeName;
        std::int16_t varType;
    };
    const std::vector<Subtype> subtypes = {
        {empty(), "Empty", 0},
        {null(), "Null", 1},
        {i16(1), "Integer", 2},
        {i32(1), "Long", 3},
        {f32(1), "Single", 4},
        {f64(1), "Double", 5},
        {cur(1), "Currency", 6},
        {date(2026, 1, 1), "Date", 7},
        {str("a"), "String", 8},
        {field(i16(1)), "Field", 9},
        {Variant::nothing(), "Nothing", 9},
        {Variant::ofError(5), "Error", 10},
        {boolean(true), "Boolean", 11},
        {u8(1), "Byte", 17},
        {strings({"a"}), "Variant()", 8204},
    };
    for (const Subtype& subtype : subtypes) {
        SCOPED_TRACE(subtype.typeName);
        EXPECT_EQ(call("TypeName", {subtype.value}), str(subtype.typeName));
        EXPECT_EQ(call("VarType", {subtype.value}), i16(subtype.varType));
        Variant variable = subtype.value;
        EXPECT_EQ(call("TypeName", {Variant::referenceTo(variable)}), str(subtype.typeName));
    }
}

TEST_F(ConversionFunctions, TypeQueries) {
    struct Query {
        const char* label;
        Variant value;
        bool isArray, isDate, isEmpty, isNull, isNumeric, isObject;
    };
    const std::vector<Query> queries = {
        {"Empty", empty(), false, false, true, false, true, false},
        {"Null", null(), false, false, false, true, false, false},
        {"Integer", i16(3), false, false, false, false, true, false},
        {"Boolean", boolean(false), false, false, false, false, true, false},
        {"Currency", cur(2.5), false, false, false, false, true, false},
        {"Date", date(2026, 1, 1), false, true, false, false, false, false},
        {"numeric text", str(" 1.5e3 "), false, false, false, false, true, false},
        {"hex text", str("&HFF"), false, false, false, false, true, false},
        {"text with a thousands separator", str("1,000"), false, false, false, false, true, false},
        {"text with a currency symbol", str("$1.5"), false, false, false, false, true, false},
        {"date text", str("2026-12-31"), false, true, false, false, false, false},
        {"date text with a month name", str("October 19, 1962"), false, true, false, false, false, false},
        {"date text with an abbreviated month", str("Jan 12, 2003"), false, true, false, false, false, false},
        {"other text", str("abc"), false, false, false, false, false, false},
        {"empty text", str(""), false, false, false, false, false, false},
        {"array", strings({"1"}), true, false, false, false, false, false},
        {"object", field(i16(1)), false, false, false, false, true, true},
        {"Nothing", Variant::nothing(), false, false, false, false, false, true},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.label);
        EXPECT_EQ(call("IsArray", {q.value}), boolean(q.isArray));
        EXPECT_EQ(call("IsDate", {q.value}), boolean(q.isDate));
        EXPECT_EQ(call("IsEmpty", {q.value}), boolean(q.isEmpty));
        EXPECT_EQ(call("IsNull", {q.value}), boolean(q.isNull));
        EXPECT_EQ(call("IsNumeric", {q.value}), boolean(q.isNumeric));
        EXPECT_EQ(call("IsObject", {q.value}), boolean(q.isObject));
    }
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
