// Names whose sites were bound on an earlier pass and changed their meaning
// since: a global procedure a call site goes straight into, a constant that
// makes a comparison's operand a literal. Each script reaches its site once
// with the first meaning and once more after ExecuteGlobal (or a procedure's
// own variable) gave the name another.

#include <gtest/gtest.h>

#include <string>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

class BoundSiteTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(BoundSiteTest, SiteFollowsTheNamesMeaning) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

// Echoes F(n), or the number of the error calling F raised: the script
// text the redefinition cases share (spliced, since the cases hold literals).
#define SHOW_F_OR_ITS_ERROR                                        \
    "Sub Show(n)\n"                                                \
    "    On Error Resume Next\n"                                   \
    "    Out.Echo F(n)\n"                                          \
    "    If Err.Number <> 0 Then Out.Echo \"error\", Err.Number\n" \
    "End Sub\n"

const ScriptCase kCallSites[] = {
    {"BuiltinHiddenByALaterFunction",
     "Function Twice(s) : Twice = Len(s) * 2 : End Function\n"
     "Out.Echo Twice(\"ab\")\n"
     "ExecuteGlobal \"Function Len(x) : Len = 100 : End Function\"\n"
     "Out.Echo Twice(\"ab\")",
     "4\n200\n"},
    {"BuiltinHiddenByALaterArray",
     "Function Up(s) : Up = UCase(s) : End Function\n"
     "Out.Echo Up(\"ab\")\n"
     "ExecuteGlobal \"Dim UCase : UCase = Array(\"\"first\"\", \"\"second\"\")\"\n"
     "Out.Echo Up(1)",
     "AB\nsecond\n"},
    {"FunctionRedefinedWithAnotherBody",
     "Function F(a) : F = a + 1 : End Function\n"
     "Sub Show(n) : Out.Echo F(n) : End Sub\n"
     "Show 1\n"
     "ExecuteGlobal \"Function F(a) : F = a * 10 : End Function\"\n"
     "Show 2",
     "2\n20\n"},
    {"SubRedefinedWithAnotherBody",
     "Sub S(a) : Out.Echo \"first\", a : End Sub\n"
     "Sub Run(n) : S n : End Sub\n"
     "Run 1\n"
     "ExecuteGlobal \"Sub S(a) : Out.Echo \"\"second\"\", a : End Sub\"\n"
     "Run 2",
     "first 1\nsecond 2\n"},
    {"FunctionRedefinedWithMoreParameters",
     "Function F(a) : F = a : End Function\n" SHOW_F_OR_ITS_ERROR "Show 1\n"
     "ExecuteGlobal \"Function F(a, b) : F = a & b : End Function\"\n"
     "Show 2",
     "1\nerror 450\n"},
    {"FunctionRedefinedAsVariable",
     "Function F(a) : F = a : End Function\n" SHOW_F_OR_ITS_ERROR "Show 1\n"
     "ExecuteGlobal \"Dim F\"\n"
     "Show 2",
     "1\nerror 13\n"},
    {"FunctionRedefinedAsArray",
     "Function F(a) : F = \"called \" & a : End Function\n"
     "Sub Show(n) : Out.Echo F(n) : End Sub\n"
     "Show 1\n"
     "ExecuteGlobal \"Dim F(3) : F(2) = \"\"element\"\"\"\n"
     "Show 2",
     "called 1\nelement\n"},
    {"FunctionRedefinedAsClass",
     "Function F(a) : F = a : End Function\n" SHOW_F_OR_ITS_ERROR "Show 1\n"
     "ExecuteGlobal \"Class F : End Class\"\n"
     "Show 2",
     "1\nerror 13\n"},
    // The function's own name inside it is its result, not a global call,
    // however the same name was bound elsewhere.
    {"RecursionBesideGlobalCall",
     "Function Fact(n)\n"
     "    If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\n"
     "End Function\n"
     "For i = 1 To 2 : Out.Echo Fact(4) : Next",
     "24\n24\n"},
    {"ArgumentPassedByReferenceAfterRedefinition",
     "Sub Bump(x) : x = x + 1 : End Sub\n"
     "Sub Run() : Dim v : v = 1 : Bump v : Out.Echo v : End Sub\n"
     "Run\n"
     "ExecuteGlobal \"Sub Bump(ByVal x) : x = x + 100 : End Sub\"\n"
     "Run",
     "2\n1\n"},
    // A literal argument is the parameter's own copy; a bound variable goes
    // by reference, a parenthesized one by value.
    {"LiteralArgumentKeepsItsValue",
     "Sub Change(x) : x = x & \"!\" : Out.Echo x : End Sub\n"
     "For i = 1 To 2 : Change \"a long literal of more than fifteen bytes\" : Next",
     "a long literal of more than fifteen bytes!\na long literal of more than fifteen bytes!\n"},
    {"BoundVariablesByReferenceOrByValue",
     "Dim g : g = \"g\"\n"
     "Sub Change(x) : x = x & \"!\" : End Sub\n"
     "Sub Run() : Dim l : l = \"l\" : Change l : Change g : Change (l) : Change (g) : Out.Echo l, g : End Sub\n"
     "Run : Run",
     "l! g!\nl! g!!\n"},
};
#undef SHOW_F_OR_ITS_ERROR
INSTANTIATE_TEST_SUITE_P(CallSites, BoundSiteTest, ::testing::ValuesIn(kCallSites),
                         [](const auto& info) { return std::string(info.param.name); });

// A constant operand compares as a literal does ("10" = 10 is True), a
// variable as its value's type says ("10" = 10 is False for two variables).
const ScriptCase kLiteralOperands[] = {
    {"LocalConstantIsLiteral",
     "Sub Show() : Const N = 10 : Dim s : s = \"10\" : Out.Echo s = N, N = s : End Sub\n"
     "Show : Show",
     "True True\nTrue True\n"},
    {"LocalVariableIsNoLiteral",
     "Sub Show() : Dim n, s : n = 10 : s = \"10\" : Out.Echo s = n, n = s : End Sub\n"
     "Show : Show",
     "False False\nFalse False\n"},
    {"GlobalConstantIsLiteral",
     "Const N = 10\n"
     "Sub Show() : Dim s : s = \"10\" : Out.Echo s = N : End Sub\n"
     "Show : Show",
     "True\nTrue\n"},
    {"GlobalConstantRedeclaredAsVariable",
     "Const N = 10\n"
     "Sub Show() : Dim s : s = \"10\" : Out.Echo s = N : End Sub\n"
     "Show\n"
     "ExecuteGlobal \"Dim N : N = 10\"\n"
     "Show",
     "True\nFalse\n"},
    {"GlobalVariableRedeclaredAsConstant",
     "Dim N : N = 10\n"
     "Sub Show() : Dim s : s = \"10\" : Out.Echo s = N : End Sub\n"
     "Show\n"
     "ExecuteGlobal \"Const N = 10\"\n"
     "Show",
     "False\nTrue\n"},
    {"SelectCaseOnConstant",
     "Const N = 10\n"
     "Sub Show(s)\n"
     "    Select Case s\n"
     "        Case N : Out.Echo \"ten\"\n"
     "        Case Else : Out.Echo \"other\"\n"
     "    End Select\n"
     "End Sub\n"
     "Show \"10\" : Show \"10\"",
     "ten\nten\n"},
};
INSTANTIATE_TEST_SUITE_P(LiteralOperands, BoundSiteTest, ::testing::ValuesIn(kLiteralOperands),
                         [](const auto& info) { return std::string(info.param.name); });

// A site bound to an intrinsic constant reads it straight away until a
// global of the same name hides it; then the site reads the global.
const ScriptCase kIntrinsicConstants[] = {
    {"HiddenByALaterVariable",
     "Function Sep() : Sep = vbTab : End Function\n"
     "Out.Echo Len(Sep())\n"
     "ExecuteGlobal \"Dim vbTab : vbTab = \"\"xyz\"\"\"\n"
     "Out.Echo Len(Sep())",
     "1\n3\n"},
    {"HiddenByALaterConstant",
     "Function Kind() : Kind = vbString : End Function\n"
     "Out.Echo Kind()\n"
     "ExecuteGlobal \"Const vbString = 99\"\n"
     "Out.Echo Kind()",
     "8\n99\n"},
    // As an operand it compares as a literal; the variable hiding it does not.
    {"LiteralUntilHiddenByAVariable",
     "Sub Show() : Dim s : s = \"8\" : Out.Echo s = vbString, vbString = s : End Sub\n"
     "Show\n"
     "ExecuteGlobal \"Dim vbString : vbString = 8\"\n"
     "Show",
     "True True\nFalse False\n"},
};
INSTANTIATE_TEST_SUITE_P(IntrinsicConstants, BoundSiteTest, ::testing::ValuesIn(kIntrinsicConstants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
