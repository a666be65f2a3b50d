// Run-time and syntax errors: On Error Resume Next flow, the Err object, and
// what the host's error callback receives.

#include <gtest/gtest.h>

#include <ostream>

#include "evaluator_support.h"
#include "qm/vbscript/program_cache.h"

namespace qm::vbscript::testing {
namespace {

class ResumeNextTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ResumeNextTest, ContinuesWhereVBScriptDoes) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

const ScriptCase kResumeNext[] = {
    {"NextStatement", "On Error Resume Next\nx = 1 / 0\nOut.Echo \"after\", Err.Number", "after 11\n"},
    {"RestOfStatementSkipped", "On Error Resume Next\nx = 5\nx = 1 / 0\nOut.Echo x", "5\n"},
    {"CalleeWithoutHandlerAbortsToCaller",
     "Sub Inner()\n Out.Echo \"inner 1\"\n x = 1 / 0\n Out.Echo \"inner 2\"\nEnd Sub\n"
     "On Error Resume Next\nInner\nOut.Echo \"caller\", Err.Number",
     "inner 1\ncaller 11\n"},
    {"CalleeWithHandlerContinuesInside",
     "Sub Inner()\n On Error Resume Next\n x = 1 / 0\n Out.Echo \"inner 2\", Err.Number\nEnd Sub\n"
     "Inner\nOut.Echo \"caller\", Err.Number",
     "inner 2 11\ncaller 11\n"},
    {"ErrorInFunctionInExpression",
     "Function Bad() : Bad = 1 / 0 : End Function\nOn Error Resume Next\ny = \"unchanged\"\ny = \"x\" & "
     "Bad()\nOut.Echo y",
     "unchanged\n"},
    {"GoToZeroClearsAndRestoresReporting", "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nOut.Echo Err.Number",
     "0\n"},
    {"ResumeNextIsPerProcedure",
     "Sub Inner()\n x = 1 / 0\nEnd Sub\nSub Outer()\n On Error Resume Next\n Inner\n Out.Echo \"outer\", "
     "Err.Number\nEnd Sub\n"
     "Outer",
     "outer 11\n"},
    {"ErrorInIfConditionEntersThenBranch",
     "On Error Resume Next\nIf 1 / 0 = 1 Then\n Out.Echo \"then\"\nElse\n Out.Echo \"else\"\nEnd If", "then\n"},
    {"ErrorInsideLoopBodyContinuesLoop",
     "On Error Resume Next\nFor i = 1 To 3\n x = 1 / (i - 2)\n Out.Echo i, Err.Number\n Err.Clear\nNext",
     "1 0\n2 11\n3 0\n"},
    {"ErrFields",
     "On Error Resume Next\nErr.Raise vbObjectError + 7, \"MyLib\", \"custom text\", \"help.chm\", 42\n"
     "Out.Echo Err.Number - vbObjectError, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext",
     "7 MyLib custom text help.chm 42\n"},
    {"RaiseStandardNumberTakesStandardText", "On Error Resume Next\nErr.Raise 9\nOut.Echo Err.Description",
     "Subscript out of range\n"},
    {"ErrClear", "On Error Resume Next\nx = 1 / 0\nErr.Clear\nOut.Echo Err.Number, \"[\" & Err.Description & \"]\"",
     "0 []\n"},
    {"ErrIsDefaultNumber", "On Error Resume Next\nErr.Raise 13\nIf Err Then Out.Echo \"err\", Err", "err 13\n"},
    {"HostErrorsReachErr",
     "On Error Resume Next\nSet d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", 1\nd.Add \"k\", 2\nOut.Echo "
     "Err.Number",
     "457\n"},
};
INSTANTIATE_TEST_SUITE_P(ResumeNext, ResumeNextTest, ::testing::ValuesIn(kResumeNext),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, RuntimeErrorReportHasPositionOfInnermostStatement) {
    const ScriptStatus status = engine.addText(
        "Sub Inner()\n"
        "    Dim a\n"
        "    a = 10 / 0\n"
        "End Sub\n"
        "Inner\n",
        "sample.vbs");
    EXPECT_EQ(status, ScriptStatus::RuntimeError);
    ASSERT_EQ(errors.size(), 1u);
    const ScriptErrorReport& e = errors[0];
    EXPECT_EQ(e.kind, ScriptErrorKind::Runtime);
    EXPECT_EQ(e.number, 11);
    EXPECT_EQ(e.description, "Division by zero");
    EXPECT_EQ(e.source, "VBScript runtime error");
    EXPECT_EQ(e.sourceName, "sample.vbs");
    EXPECT_EQ(e.line, 3u);
    EXPECT_EQ(e.column, 5u);
    EXPECT_EQ(e.sourceLine, "    a = 10 / 0");
}

TEST_F(ScriptTest, RaisedErrorKeepsItsSourceAndText) {
    run("x = 1\nErr.Raise 1000, \"Template\", \"No table\"", true);
    EXPECT_EQ(lastError().number, 1000);
    EXPECT_EQ(lastError().source, "Template");
    EXPECT_EQ(lastError().description, "No table");
    EXPECT_EQ(lastError().line, 2u);
}

struct SyntaxCase {
    const char* name;
    const char* script;
    std::int32_t number;
    const char* description;
    std::uint32_t line;
    std::uint32_t column;
};

// Test names in listings show the case, not its bytes.
inline void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class SyntaxErrorReportTest : public ScriptTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(SyntaxErrorReportTest, ReportsCompilationError) {
    const SyntaxCase& c = GetParam();
    EXPECT_EQ(engine.addText(c.script, "broken.vbs"), ScriptStatus::SyntaxError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(lastError().kind, ScriptErrorKind::Syntax);
    EXPECT_EQ(lastError().number, c.number);
    EXPECT_EQ(lastError().description, c.description);
    EXPECT_EQ(lastError().source, "VBScript compilation error");
    EXPECT_EQ(lastError().sourceName, "broken.vbs");
    EXPECT_EQ(lastError().line, c.line);
    EXPECT_EQ(lastError().column, c.column);
}

const SyntaxCase kSyntaxErrors[] = {
    {"MissingThen", "x = 1\nIf x = 1\n  y = 2\nEnd If", 1017, "Expected 'Then'", 2, 9},
    {"MissingNext", "For i = 1 To 2\n x = 1\n", 1020, "Expected 'Next'", 3, 1},
    {"UnterminatedString", "x = \"abc", 1033, "Unterminated string constant", 1, 5},
    {"ExpectedExpression", "x = ", 1023, "Expected expression", 1, 5},
    {"NameRedefined", "Dim a\nDim a", 1041, "Name redefined", 2, 5},
};
INSTANTIATE_TEST_SUITE_P(Syntax, SyntaxErrorReportTest, ::testing::ValuesIn(kSyntaxErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, SyntaxErrorRunsNothingOfTheText) {
    EXPECT_EQ(run("Out.Echo \"first\"\nIf", true), "");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].sourceLine, "If");
}

TEST_F(ScriptTest, OutputBeforeRuntimeErrorIsKept) { EXPECT_EQ(run("Out.Echo 1\nx = 1 / 0\nOut.Echo 2", true), "1\n"); }

TEST_F(ScriptTest, SameTextIsParsedOnce) {
    const std::string text = "Function Cached(n) : Cached = n * 3 : End Function\n' unique 7f3a";
    const auto before = ProgramCache::parseCount();
    run(text);
    run(text);
    ScriptEngine second;
    EXPECT_EQ(second.addText(text), ScriptStatus::Success);
    EXPECT_EQ(ProgramCache::parseCount() - before, 1u);

    const auto beforeEval = ProgramCache::parseCount();
    automation::Variant result;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(engine.evaluate("Cached(14) + 0", result), ScriptStatus::Success);
    EXPECT_EQ(automation::toLong(result), 42);
    EXPECT_EQ(ProgramCache::parseCount() - beforeEval, 1u);
}

TEST(ProgramCacheTest, KeepsTheMostRecentlyUsedPrograms) {
    ProgramCache cache(2);
    const auto a = cache.get("x = 1").program;
    cache.get("x = 2");
    cache.get("x = 1");  // used again: now the most recent
    cache.get("x = 3");  // pushes out "x = 2"
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get("x = 1").program, a);
    const auto before = ProgramCache::parseCount();
    cache.get("x = 2");
    EXPECT_EQ(ProgramCache::parseCount() - before, 1u);
}

TEST(ProgramCacheTest, DoesNotKeepTextsWithSyntaxErrors) {
    ProgramCache cache;
    EXPECT_FALSE(cache.get("If"));
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace qm::vbscript::testing

namespace qm::vbscript::testing {
namespace {

struct PositionCase {
    const char* name;
    const char* script;
    std::uint32_t line;
    std::uint32_t column;
};

// Test names in listings show the case, not its bytes.
inline void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class ErrorPositionTest : public ScriptTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ErrorPositionTest, ReportsTheLineThatFailed) {
    run(GetParam().script, true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(lastError().number, 11);
    EXPECT_EQ(lastError().line, GetParam().line);
    EXPECT_EQ(lastError().column, GetParam().column);
}

const PositionCase kPositions[] = {
    {"Statement", "x = 1\n  y = x / 0", 2, 3},
    {"IfCondition", "x = 0\nIf 1 / x Then\nEnd If", 2, 1},
    {"ElseIfCondition", "x = 0\nIf x Then\nElseIf 1 / x Then\nEnd If", 3, 8},
    {"CaseExpression", "x = 0\nSelect Case 1\n Case 2\n Case 1 / x\nEnd Select", 4, 7},
    {"LoopUntil", "x = 0\nDo\nLoop Until 1 / x", 3, 12},
    {"InsideLoopBody", "For i = 1 To 2\n\n  z = i / 0\nNext", 3, 3},
    {"InClassMethod", "Class K\n Function Bad()\n  Bad = 1 / 0\n End Function\nEnd Class\nSet k1 = New K\nx = k1.Bad()",
     3, 3},
};
INSTANTIATE_TEST_SUITE_P(Positions, ErrorPositionTest, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// An error that ends a Class_Terminate reaches the host's error callback with
// the terminator's own line; the code that released the object goes on.
constexpr const char* kFailingTerminator =
    "Class Failing\n"
    " Public Mode\n"
    " Private Sub Class_Terminate()\n"
    "  Out.Echo \"terminating\"\n"
    "  If Mode = 1 Then x = 1 / 0\n"
    "  If Mode = 2 Then Err.Raise vbObjectError + 3, \"Failing\", \"cannot end\"\n"
    " End Sub\n"
    "End Class\n"
    "Function Make(m) : Set Make = New Failing : Make.Mode = m : End Function\n";

struct TerminatorErrorCase {
    const char* name;
    const char* script;
    const char* output;
    std::int32_t number;
    std::uint32_t line;
};

inline void PrintTo(const TerminatorErrorCase& c, std::ostream* os) { *os << c.name; }

class TerminatorErrorTest : public ScriptTest, public ::testing::WithParamInterface<TerminatorErrorCase> {};

TEST_P(TerminatorErrorTest, ReachesTheHostAndTheScriptGoesOn) {
    EXPECT_EQ(run(std::string(kFailingTerminator) + GetParam().script), GetParam().output);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(lastError().kind, ScriptErrorKind::Runtime);
    EXPECT_EQ(lastError().number, GetParam().number);
    EXPECT_EQ(lastError().line, GetParam().line);
    EXPECT_EQ(lastError().sourceName, "test");
}

constexpr std::int32_t kRaisedByFailing = -2147221504 + 3;  // vbObjectError + 3

const TerminatorErrorCase kTerminatorErrors[] = {
    {"SetNothing", "Set o = Make(1)\nSet o = Nothing\nOut.Echo \"goes on\"", "terminating\ngoes on\n", 11, 5},
    {"RaisedByTheScript", "Set o = Make(2)\nSet o = Nothing\nOut.Echo \"goes on\"", "terminating\ngoes on\n",
     kRaisedByFailing, 6},
    {"ProcedureLocal", "Sub S()\n Dim t : Set t = Make(1)\nEnd Sub\nS\nOut.Echo \"goes on\"", "terminating\ngoes on\n",
     11, 5},
    {"TemporaryObject", "Out.Echo Make(1).Mode\nOut.Echo \"goes on\"", "terminating\n1\ngoes on\n", 11, 5},
    {"UnderResumeNextOfTheReleasingCode",
     "On Error Resume Next\nSet o = Make(1)\nSet o = Nothing\nOut.Echo \"goes on\", Err.Number",
     "terminating\ngoes on 0\n", 11, 5},
};
INSTANTIATE_TEST_SUITE_P(TerminatorErrors, TerminatorErrorTest, ::testing::ValuesIn(kTerminatorErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, TerminatorErrorOnResetReachesTheHost) {
    run(std::string(kFailingTerminator) + "Set kept = Make(2)");
    ASSERT_TRUE(errors.empty());
    engine.reset();
    EXPECT_EQ(output(), "terminating\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(lastError().number, kRaisedByFailing);
    EXPECT_EQ(lastError().description, "cannot end");
    EXPECT_EQ(lastError().source, "Failing");
    EXPECT_EQ(lastError().line, 6u);
}

}  // namespace
}  // namespace qm::vbscript::testing
