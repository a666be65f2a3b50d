// Operators and coercions as scripts see them: result subtypes, Empty and
// Null, strings as numbers, and the comparison rules for literals.

#include <gtest/gtest.h>

#include <ostream>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

struct ExpressionCase {
    const char* expression;
    const char* expected;  // TypeName:text, or "error <number>"
};

// Test names in listings show the case, not its bytes.
inline void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.expression; }

class OperatorTest : public ScriptTest, public ::testing::WithParamInterface<ExpressionCase> {
protected:
    void SetUp() override {
        run("Dim s1, n1, e, nul, sAbc, d\n"
            "s1 = \"1\" : n1 = 1 : nul = Null : sAbc = \"abc\"\n"
            "Set d = CreateObject(\"Scripting.Dictionary\")\n"
            "Const ONE = 1, TEXT_ONE = \"1\"\n");
    }
};

TEST_P(OperatorTest, GivesVBScriptResult) {
    EXPECT_EQ(valueOf(GetParam().expression), GetParam().expected) << GetParam().expression;
}

const ExpressionCase kArithmetic[] = {
    {"1 + 1", "Integer:2"},     {"32767 + 1", "Long:32768"},     {"2147483647 + 1", "Double:2147483648"},
    {"1 + 1.5", "Double:2.5"},  {"\"1\" + 1", "Double:2"},       {"\"1\" + \"1\"", "String:11"},
    {"\"a\" + 1", "error 13"},  {"e + 1", "Integer:1"},          {"e + e", "Integer:0"},
    {"e & e", "String:"},       {"nul + 1", "Null:Null"},        {"nul & \"a\"", "String:a"},
    {"nul & nul", "Null:Null"}, {"1 & 2", "String:12"},          {"True + 1", "Integer:0"},
    {"7 \\ 2", "Integer:3"},    {"7 Mod 3", "Integer:1"},        {"7.5 \\ 2", "Long:4"},
    {"2 ^ 10", "Double:1024"},  {"1 / 4", "Double:0.25"},        {"1 / 0", "error 11"},
    {"-\"3\"", "Double:-3"},    {"\"10\" * \"2\"", "Double:20"}, {"-2 ^ 2", "Double:-4"},
    {"d + 1", "error 450"},     {"Len(nul)", "Null:Null"},       {"nul * 0", "Null:Null"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, OperatorTest, ::testing::ValuesIn(kArithmetic));

const ExpressionCase kLogic[] = {
    {"True And False", "Boolean:False"},
    {"True And nul", "Null:Null"},
    {"False And nul", "Boolean:False"},
    {"True Or nul", "Boolean:True"},
    {"False Or nul", "Null:Null"},
    {"Not nul", "Null:Null"},
    {"Not 0", "Integer:-1"},
    {"6 And 3", "Integer:2"},
    {"6 Or 3", "Integer:7"},
    {"6 Xor 3", "Integer:5"},
    {"True Eqv True", "Boolean:True"},
    {"False Imp nul", "Boolean:True"},
};
INSTANTIATE_TEST_SUITE_P(Logic, OperatorTest, ::testing::ValuesIn(kLogic));

const ExpressionCase kComparison[] = {
    // A literal on one side converts the other side to its type.
    {"s1 = 1", "Boolean:True"},
    {"1 = s1", "Boolean:True"},
    {"n1 = \"1\"", "Boolean:True"},
    {"s1 = ONE", "Boolean:True"},
    {"n1 = TEXT_ONE", "Boolean:True"},
    // Two variables: a number is less than any string.
    {"s1 = n1", "Boolean:False"},
    {"n1 < s1", "Boolean:True"},
    {"n1 < sAbc", "Boolean:True"},
    {"sAbc = 1", "error 13"},
    {"\"1\" = 1", "Boolean:True"},
    {"e = 0", "Boolean:True"},
    {"e = \"\"", "Boolean:True"},
    {"e = e", "Boolean:True"},
    {"nul = nul", "Null:Null"},
    {"nul = 1", "Null:Null"},
    {"\"a\" < \"b\"", "Boolean:True"},
    {"\"a\" = \"A\"", "Boolean:False"},
    {"2 > 10", "Boolean:False"},
    {"\"2\" > \"10\"", "Boolean:True"},
    {"d Is d", "Boolean:True"},
    {"d Is Nothing", "Boolean:False"},
    {"Nothing Is Nothing", "Boolean:True"},
    {"1 Is Nothing", "error 424"},
};
INSTANTIATE_TEST_SUITE_P(Comparison, OperatorTest, ::testing::ValuesIn(kComparison));

// Two strings order by their bytes, two Integer or Long values by their
// numbers, whatever mix of variables, literals and subtypes they come from.
const ExpressionCase kComparisonOfLikeOperands[] = {
    {"\"a\" < \"B\"", "Boolean:False"},
    {"\"ab\" > \"a\"", "Boolean:True"},
    {"\"\" < \"a\"", "Boolean:True"},
    {"\"\" = \"\"", "Boolean:True"},
    {"\"10\" < \"9\"", "Boolean:True"},
    {"s1 < \"10\"", "Boolean:True"},
    {"sAbc >= \"abc\"", "Boolean:True"},
    {"sAbc <> \"abc\"", "Boolean:False"},
    {"TEXT_ONE = s1", "Boolean:True"},
    {"\"z\" < ChrW(233)", "Boolean:True"},
    {"ChrW(233) <= \"z\"", "Boolean:False"},
    {"CInt(-5) < CLng(3)", "Boolean:True"},
    {"CLng(70000) > CInt(1)", "Boolean:True"},
    {"CLng(-70000) < CInt(-1)", "Boolean:True"},
    {"CInt(7) = CLng(7)", "Boolean:True"},
    {"32767 < 32768", "Boolean:True"},
    {"-2147483647 - 1 < 2147483647", "Boolean:True"},
    {"2147483647 <= -2147483647 - 1", "Boolean:False"},
    {"n1 <> ONE", "Boolean:False"},
    {"CByte(200) > CInt(100)", "Boolean:True"},
    {"True = -1", "Boolean:True"},
    {"e < CInt(1)", "Boolean:True"},
    {"nul < \"a\"", "Null:Null"},
    {"CLng(1) = nul", "Null:Null"},
};
INSTANTIATE_TEST_SUITE_P(ComparisonOfLikeOperands, OperatorTest, ::testing::ValuesIn(kComparisonOfLikeOperands));

const ExpressionCase kBuiltinsAndCoercions[] = {
    {"CInt(2.5) & CInt(3.5)", "String:24"},
    {"TypeName(CLng(\"12\"))", "String:Long"},
    {"IsEmpty(e)", "Boolean:True"},
    {"IsNull(nul)", "Boolean:True"},
    {"IsObject(d)", "Boolean:True"},
    {"TypeName(d)", "String:Dictionary"},
    {"VarType(\"x\")", "Integer:8"},
    {"UCase(Mid(\"hello\", 2, 3))", "String:ELL"},
    {"vbCrLf = Chr(13) & Chr(10)", "Boolean:True"},
    {"UBound(Array(1, 2, 3))", "Long:2"},
    {"CStr(0.1 + 0.2)", "String:0.3"},
    {"Eval(\"1 + 2\")", "Integer:3"},
    {"Eval(\"n1 = 1\")", "Boolean:True"},
};
INSTANTIATE_TEST_SUITE_P(Builtins, OperatorTest, ::testing::ValuesIn(kBuiltinsAndCoercions));

// A script whose one long expression is `head` followed by `count` times `term`.
struct ChainCase {
    const char* name;
    const char* head;
    const char* term;
    int count;
    const char* tail;
    const char* output;
};

inline void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class LongChainTest : public ScriptTest, public ::testing::WithParamInterface<ChainCase> {};

// Chains as long as template translation makes them compile and run, in order
// and leaning left (0 - 1 - 1 is (0 - 1) - 1).
TEST_P(LongChainTest, RunsLikeAShortOne) {
    const ChainCase& c = GetParam();
    std::string script = c.head;
    for (int i = 0; i < c.count; ++i) script += c.term;
    script += c.tail;
    EXPECT_EQ(run(script), c.output);
}

const ChainCase kLongChains[] = {
    {"Concatenation", "x = \"a\"", " & \"a\"", 20000, "\nOut.Echo Len(x)", "20001\n"},
    {"TemplateText", "x = \"line\"", " & Chr(13) & Chr(10) & \"line\"", 20000, "\nOut.Echo Len(x), Right(x, 6)",
     "120004 \r\nline\n"},
    {"AppendInPlace", "s = \"x\"\ns = s", " & \"ab\"", 20000, "\nOut.Echo Len(s)", "40001\n"},
    {"Subtraction", "x = 0", " - 1", 20000, "\nOut.Echo x", "-20000\n"},
    {"MixedPrecedence", "x = 2 * 3", " + 2 * 3", 19999, "\nOut.Echo x", "120000\n"},
    {"Logical", "x = True", " And True", 20000, "\nOut.Echo x", "True\n"},
    {"NullOperands", "x = Null", " & Null", 20000, "\nOut.Echo IsNull(x)", "True\n"},
    {"CallsInOrder", "n = 0\nFunction F() : n = n + 1 : F = n : End Function\nx = F()", " & F()", 20000,
     "\nOut.Echo Left(x, 5), Right(x, 5), n", "12345 20001 20001\n"},
    {"InsideProcedure", "Function G()\n G = 0", " + 1", 20000, "\nEnd Function\nOut.Echo G()", "20000\n"},
    {"ConditionOfIf", "If 1", " + 1", 20000, " = 20001 Then Out.Echo \"yes\"", "yes\n"},
};
INSTANTIATE_TEST_SUITE_P(LongChains, LongChainTest, ::testing::ValuesIn(kLongChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
