// The table of built-in functions: lookup, arity, argument passing rules
// shared by every function (omitted arguments, ByRef, default members).

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

struct Arity {
    const char* name;
    std::int32_t minimum;
    std::int32_t maximum;
};

constexpr std::int32_t kAny = BuiltinDescriptor::kUnbounded;

// Every VBScript 5.8 function this library provides, with its documented
// argument counts.
const std::vector<Arity> kDocumentedFunctions = {
    {"Abs", 1, 1},
    {"Array", 0, kAny},
    {"Asc", 1, 1},
    {"AscB", 1, 1},
    {"AscW", 1, 1},
    {"Atn", 1, 1},
    {"CBool", 1, 1},
    {"CByte", 1, 1},
    {"CCur", 1, 1},
    {"CDate", 1, 1},
    {"CDbl", 1, 1},
    {"Chr", 1, 1},
    {"ChrB", 1, 1},
    {"ChrW", 1, 1},
    {"CInt", 1, 1},
    {"CLng", 1, 1},
    {"Cos", 1, 1},
    {"CreateObject", 1, 2},
    {"CSng", 1, 1},
    {"CStr", 1, 1},
    {"Date", 0, 0},
    {"DateAdd", 3, 3},
    {"DateDiff", 3, 5},
    {"DatePart", 2, 4},
    {"DateSerial", 3, 3},
    {"DateValue", 1, 1},
    {"Day", 1, 1},
    {"Escape", 1, 1},
    {"Exp", 1, 1},
    {"Filter", 2, 4},
    {"Fix", 1, 1},
    {"FormatCurrency", 1, 5},
    {"FormatDateTime", 1, 2},
    {"FormatNumber", 1, 5},
    {"FormatPercent", 1, 5},
    {"GetLocale", 0, 0},
    {"GetObject", 0, 2},
    {"Hex", 1, 1},
    {"Hour", 1, 1},
    {"InputBox", 1, 7},
    {"InStr", 2, 4},
    {"InStrB", 2, 4},
    {"InStrRev", 2, 4},
    {"Int", 1, 1},
    {"IsArray", 1, 1},
    {"IsDate", 1, 1},
    {"IsEmpty", 1, 1},
    {"IsNull", 1, 1},
    {"IsNumeric", 1, 1},
    {"IsObject", 1, 1},
    {"Join", 1, 2},
    {"LBound", 1, 2},
    {"LCase", 1, 1},
    {"Left", 2, 2},
    {"LeftB", 2, 2},
    {"Len", 1, 1},
    {"LenB", 1, 1},
    {"Log", 1, 1},
    {"LTrim", 1, 1},
    {"Mid", 2, 3},
    {"MidB", 2, 3},
    {"Minute", 1, 1},
    {"Month", 1, 1},
    {"MonthName", 1, 2},
    {"MsgBox", 1, 5},
    {"Now", 0, 0},
    {"Oct", 1, 1},
    {"Randomize", 0, 1},
    {"Replace", 3, 6},
    {"RGB", 3, 3},
    {"Right", 2, 2},
    {"RightB", 2, 2},
    {"Rnd", 0, 1},
    {"Round", 1, 2},
    {"RTrim", 1, 1},
    {"ScriptEngine", 0, 0},
    {"ScriptEngineBuildVersion", 0, 0},
    {"ScriptEngineMajorVersion", 0, 0},
    {"ScriptEngineMinorVersion", 0, 0},
    {"Second", 1, 1},
    {"SetLocale", 1, 1},
    {"Sgn", 1, 1},
    {"Sin", 1, 1},
    {"Space", 1, 1},
    {"Split", 1, 4},
    {"Sqr", 1, 1},
    {"StrComp", 2, 3},
    {"String", 2, 2},
    {"StrReverse", 1, 1},
    {"Tan", 1, 1},
    {"Time", 0, 0},
    {"Timer", 0, 0},
    {"TimeSerial", 3, 3},
    {"TimeValue", 1, 1},
    {"Trim", 1, 1},
    {"TypeName", 1, 1},
    {"UBound", 1, 2},
    {"UCase", 1, 1},
    {"Unescape", 1, 1},
    {"VarType", 1, 1},
    {"Weekday", 1, 2},
    {"WeekdayName", 1, 3},
    {"Year", 1, 1},
};

TEST(BuiltinTable, EveryDocumentedFunctionIsThereWithItsArity) {
    for (const Arity& expected : kDocumentedFunctions) {
        SCOPED_TRACE(expected.name);
        const BuiltinDescriptor* builtin = findBuiltin(expected.name);
        ASSERT_NE(builtin, nullptr);
        EXPECT_EQ(builtin->name, expected.name);
        EXPECT_EQ(builtin->minimumArguments, expected.minimum);
        EXPECT_EQ(builtin->maximumArguments, expected.maximum);
        EXPECT_NE(builtin->function, nullptr);
    }
}

TEST(BuiltinTable, NamesIgnoreCase) {
    const BuiltinDescriptor* builtin = findBuiltin("InStrRev");
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(findBuiltin("instrrev"), builtin);
    EXPECT_EQ(findBuiltin("INSTRREV"), builtin);
    EXPECT_EQ(findBuiltin("iNsTrReV"), builtin);
}

TEST(BuiltinTable, NamesThatAreNotBuiltInsAreNotFound) {
    // The evaluator's own names, VBA-only functions, and near misses.
    for (const char* name : {"Eval", "Execute", "ExecuteGlobal", "GetRef", "Erase", "Val", "Format", "IIf", "Choose",
                             "CVar", "LoadPicture", "Shell", "", "Len ", "Lenn", "vbCrLf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findBuiltin(name), nullptr);
    }
}

TEST(BuiltinTable, AWrongArgumentCountRaises450) {
    resetSharedContext();
    expectErrors({
        {"too few", "Mid", {str("a")}, 450},
        {"too many", "Len", {str("a"), str("b")}, 450},
        {"none for one", "UCase", {}, 450},
        {"arguments for none", "Now", {i16(1)}, 450},
    });
    const BuiltinDescriptor& array = *findBuiltin("Array");
    EXPECT_TRUE(array.acceptsArgumentCount(0));
    EXPECT_TRUE(array.acceptsArgumentCount(1000));
    const BuiltinDescriptor& mid = *findBuiltin("Mid");
    EXPECT_FALSE(mid.acceptsArgumentCount(1));
    EXPECT_TRUE(mid.acceptsArgumentCount(2));
    EXPECT_TRUE(mid.acceptsArgumentCount(3));
    EXPECT_FALSE(mid.acceptsArgumentCount(4));
}

TEST(BuiltinTable, ErrorsCarryVbScriptsNumberTextAndSource) {
    resetSharedContext();
    try {
        call("Mid", {str("abc"), i16(0)});
        FAIL() << "Mid(\"abc\", 0) raised nothing";
    } catch (const automation::ScriptError& error) {
        EXPECT_EQ(error.number(), 5);
        EXPECT_EQ(error.description(), "Invalid procedure call or argument");
        EXPECT_EQ(error.source(), automation::kRuntimeErrorSource);
    }
    try {
        call("Len", {str("a"), str("b")});
        FAIL() << "Len with two arguments raised nothing";
    } catch (const automation::ScriptError& error) {
        EXPECT_EQ(error.number(), 450);
        EXPECT_EQ(error.description(), "Wrong number of arguments or invalid property assignment");
    }
}

class ArgumentPassing : public BuiltinTest {};

TEST_F(ArgumentPassing, AnOmittedRequiredArgumentRaises449) {
    expectErrors({
        {"Mid start", "Mid", {str("abc"), missing()}, 449},
        {"Len", "Len", {missing()}, 449},
        {"Replace find", "Replace", {str("abc"), missing(), str("x")}, 449},
        {"DateAdd date", "DateAdd", {str("d"), i16(1), missing()}, 449},
    });
}

TEST_F(ArgumentPassing, AnOmittedOptionalArgumentTakesItsDefault) {
    expectCases({
        {"Mid length", "Mid", {str("abcdef"), i16(3), missing()}, str("cdef")},
        {"Split delimiter", "Split", {str("a b"), missing(), i16(-1)}, strings({"a", "b"})},
        {"Round decimals", "Round", {f64(2.5), missing()}, f64(2)},
    });
}

TEST_F(ArgumentPassing, ByRefArgumentsAreReadThroughAndLeftUnchanged) {
    Variant text = str("Hello");
    Variant start = i16(2);
    EXPECT_EQ(call("Mid", {Variant::referenceTo(text), Variant::referenceTo(start), i16(3)}), str("ell"));
    EXPECT_EQ(call("UCase", {Variant::referenceTo(text)}), str("HELLO"));
    EXPECT_EQ(text, str("Hello"));
    Variant nothing = null();
    EXPECT_EQ(call("Len", {Variant::referenceTo(nothing)}), null());
    EXPECT_EQ(call("IsNull", {Variant::referenceTo(nothing)}), boolean(true));
}

TEST_F(ArgumentPassing, ObjectsStandForTheirDefaultValue) {
    expectCases({
        {"Len of a field", "Len", {field(str("abc"))}, i32(3)},
        {"Null field", "Len", {field(null())}, null()},
        {"Mid of a field", "Mid", {field(str("abcdef")), field(i16(2)), i16(2)}, str("bc")},
        {"Year of a date field", "Year", {field(date(2026, 1, 1))}, i16(2026)},
        {"Int of a number field", "Int", {field(f64(2.5))}, f64(2)},
        {"FormatNumber of a field", "FormatNumber", {field(i32(1234))}, str("1,234.00")},
        {"InStr in a field", "InStr", {field(str("a.b")), str(".")}, i32(2)},
    });
    expectErrors({
        {"Nothing as a string", "Len", {Variant::nothing()}, 91},
        {"Nothing as a number", "Abs", {Variant::nothing()}, 91},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
