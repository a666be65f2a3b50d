// Conditions of If, Do and While: each is decided as the value of its
// expression is, Null counting as False, whatever its operator (comparisons,
// Is, Not, And, Or) and whatever its operands hold.

#include <gtest/gtest.h>

#include <string>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

constexpr const char* kOperands =
    "Dim nul, n1, n9, s1, e, d, i\n"
    "nul = Null : n1 = 1 : n9 = 9 : s1 = \"1\"\n"
    "Set d = CreateObject(\"Scripting.Dictionary\")\n"
    "Const ONE = 1, TEXT_ONE = \"1\"\n"
    "Function Id(v)\nIf IsObject(v) Then Set Id = v Else Id = v\nEnd Function\n";

class ConditionTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ConditionTest, TakesTheBranchItsValueChooses) {
    EXPECT_EQ(run(std::string(kOperands) + GetParam().script), GetParam().output);
}

const ScriptCase kIfConditions[] = {
    {"NotNull", "If Not nul Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NotOne", "If Not 1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NotMinusOne", "If Not -1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NotTextZero", "If Not \"0\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NotTextTrue", "If Not \"True\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NullEqualsNull", "If nul = nul Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NotOfNullComparison", "If Not (nul = 1) Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NumberEqualsLiteralText", "If n1 = \"1\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NumberEqualsTextVariable", "If n1 = s1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"ConstantEqualsTextConstant", "If ONE = TEXT_ONE Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"EmptyEqualsEmptyText", "If e = \"\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"EmptyEqualsZero", "If e = 0 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NumbersAndToZero", "If 1 And 2 Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NumbersAndToTwo", "If 6 And 3 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"TrueAndNull", "If True And nul Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"TrueOrNull", "If True Or nul Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NullOrFalse", "If nul Or False Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"TextTrueAndTrue", "If \"True\" And True Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"ObjectIsNothing", "If d Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NothingIsNothing", "If Nothing Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NumberLessThanLiteralText", "If n9 < \"10\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"ComparisonOfComparison", "If 2 < 10 = True Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"ComparisonAndNumber", "If \"b\" > \"a\" And 1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
};
INSTANTIATE_TEST_SUITE_P(If, ConditionTest, ::testing::ValuesIn(kIfConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Strings by their bytes, Integer and Long values by their numbers.
const ScriptCase kLikeOperandConditions[] = {
    {"TextsByBytes", "If \"a\" < \"B\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"TextVariablesAsTexts", "a = \"10\" : b = \"9\" : If a < b Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"TextPrefixFirst", "If s1 >= \"10\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"EqualTexts", "If s1 = TEXT_ONE Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"IntegerAgainstLong", "If CInt(-1) > CLng(-70000) Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"LongExtremes", "If -2147483647 - 1 >= 2147483647 Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"EqualIntegerAndLong", "If n9 = CLng(9) Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NullAgainstText", "If nul <> \"a\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"EmptyAgainstInteger", "If e < n1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
};
// Calls and member reads are evaluated where the condition stands, apart
// from other operands: they must give what any other operand of their value
// gives, a literal's conversion rules included.
const ScriptCase kCallAndMemberConditions[] = {
    {"CallOfNull", "If Id(nul) Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NotCallOfNull", "If Not Id(nul) Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"CallOfTextZero", "If Id(\"0\") Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"NotCallOfTextTrue", "If Not Id(\"True\") Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"MemberRead", "d.Add 1, 2 : If d.Count Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NotMemberRead", "If Not d.Count Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"CallEqualsLiteralText", "If Id(n1) = \"1\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"CallEqualsTextVariable", "If Id(n1) = s1 Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"MemberEqualsCall", "If d.Count = Id(0) Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"CallIsNothing", "If Id(d) Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"CallOfObjectWithoutValue",
     "On Error Resume Next\nIf Id(d) Then Out.Echo \"T\" Else Out.Echo \"F\"\nOut.Echo Err.Number", "T\n450\n"},
};
INSTANTIATE_TEST_SUITE_P(CallsAndMembers, ConditionTest, ::testing::ValuesIn(kCallAndMemberConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Literals and names bound to variables, constants and parameters are read
// where they are, without being evaluated: behind a reference too.
const ScriptCase kPlainOperandConditions[] = {
    {"ByRefTextParameter", "Sub T(a)\nIf a = \"1\" Then Out.Echo \"T\" Else Out.Echo \"F\"\nEnd Sub\nT s1", "T\n"},
    {"ByRefNumberAgainstLiteralText", "Sub T(a)\nIf a = \"1\" Then Out.Echo \"T\" Else Out.Echo \"F\"\nEnd Sub\nT n1",
     "T\n"},
    {"ByRefNumberAgainstTextParameter",
     "Sub T(a, b)\nIf a = b Then Out.Echo \"T\" Else Out.Echo \"F\"\nEnd Sub\nT n1, s1", "F\n"},
    {"IntrinsicConstant", "If vbTab <> \"\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NothingVariableIsNothing", "Set o = Nothing\nIf o Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"EmptyVariableIsNothing",
     "On Error Resume Next\nIf e Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"\nOut.Echo Err.Number", "T\n424\n"},
    {"NullVariableOrTrue", "If nul Or True Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"NumberVariablesAnd", "If n1 And n9 Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
};
INSTANTIATE_TEST_SUITE_P(PlainOperands, ConditionTest, ::testing::ValuesIn(kPlainOperandConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Two texts are equal when their bytes are: case, length and every byte count.
const ScriptCase kTextEqualityConditions[] = {
    {"OtherCase", "If \"a\" = \"A\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"OtherCaseNotEqual", "If \"a\" <> \"A\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"Prefix", "t = \"ab\" : If t = \"a\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"EmptyTexts", "t = \"\" : If t = \"\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"EmptyTextNotEqualEmpty", "t = \"\" : If t <> e Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"AfterAZeroByte",
     "t = \"a\" & Chr(0) & \"b\" : If t = \"a\" & Chr(0) & \"c\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"SameBytesMadeApart", "t = \"ab\" : If t = \"a\" & \"b\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "T\n"},
    {"TextFromCall", "If Id(\"x\") <> \"x\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
    {"TextAgainstNumberText", "If s1 = \"1.0\" Then Out.Echo \"T\" Else Out.Echo \"F\"", "F\n"},
};
INSTANTIATE_TEST_SUITE_P(TextEquality, ConditionTest, ::testing::ValuesIn(kTextEqualityConditions),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(LikeOperands, ConditionTest, ::testing::ValuesIn(kLikeOperandConditions),
                         [](const auto& info) { return std::string(info.param.name); });

const ScriptCase kLoopConditions[] = {
    {"DoWhileNotComparison", "i = 0 : Do While Not i >= 3 : i = i + 1 : Loop : Out.Echo i", "3\n"},
    {"WhileNumbersAnd", "i = 6 : While i And 3 : i = i - 1 : Wend : Out.Echo i", "4\n"},
    {"LoopUntilComparisonOrNull", "i = 0 : Do : i = i + 1 : Loop Until i > 2 Or nul : Out.Echo i", "3\n"},
    {"DoUntilAndOfComparisons", "i = 0 : Do Until i > 1 And i < 5 : i = i + 1 : Loop : Out.Echo i", "2\n"},
};
INSTANTIATE_TEST_SUITE_P(Loops, ConditionTest, ::testing::ValuesIn(kLoopConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Under On Error Resume Next a condition that fails goes on into its branch.
const ScriptCase kFailingConditions[] = {
    {"IsOfNumber", "On Error Resume Next\nIf 1 Is Nothing Then Out.Echo \"T\" Else Out.Echo \"F\"\nOut.Echo Err.Number",
     "T\n424\n"},
    {"NotOfObjectWithoutValue", "On Error Resume Next\nIf Not d Then Out.Echo \"T\" Else Out.Echo \"F\"\nOut.Echo Err.Number",
     "T\n450\n"},
    {"ComparisonOfTextWithNumber",
     "On Error Resume Next\nIf \"abc\" = 1 Or \"x\" Then Out.Echo \"T\" Else Out.Echo \"F\"\nOut.Echo Err.Number",
     "T\n13\n"},
    {"ElseIfIsOfText",
     "On Error Resume Next\nIf False Then\nOut.Echo \"first\"\nElseIf \"a\" Is d Then\nOut.Echo \"second\"\nEnd If\nOut.Echo Err.Number",
     "second\n424\n"},
};
INSTANTIATE_TEST_SUITE_P(Resumed, ConditionTest, ::testing::ValuesIn(kFailingConditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
