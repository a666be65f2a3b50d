// Procedures and arguments: ByRef and ByVal, what VBScript passes by value,
// recursion and its limit, Execute / ExecuteGlobal / Eval scoping, GetRef.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

class CallTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(CallTest, PrintsExpectedOutput) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

constexpr const char* kIncrement =
    "Sub Inc(x) : x = x + 1 : End Sub\n"
    "Sub IncByVal(ByVal x) : x = x + 1 : End Sub\n"
    "Class Holder\n Public Value\nEnd Class\n";

class ByRefTest : public CallTest {};

TEST_P(ByRefTest, PrintsExpectedOutput) {
    EXPECT_EQ(run(std::string(kIncrement) + GetParam().script), GetParam().output);
}

const ScriptCase kByRef[] = {
    {"VariableByRef", "n = 1 : Inc n : Out.Echo n", "2\n"},
    {"VariableByVal", "n = 1 : IncByVal n : Out.Echo n", "1\n"},
    {"ParenthesizedArgumentByValue", "n = 1 : Inc (n) : Out.Echo n", "1\n"},
    {"CallKeywordPassesByRef", "n = 1 : Call Inc(n) : Out.Echo n", "2\n"},
    {"ArrayElementByRef", "a = Array(1, 2) : Inc a(1) : Out.Echo a(0), a(1)", "1 3\n"},
    {"PropertyByValue", "Set h = New Holder : h.Value = 1 : Inc h.Value : Out.Echo h.Value", "1\n"},
    {"ExpressionByValue", "n = 1 : Inc n + 0 : Out.Echo n", "1\n"},
    // A value made for the call alone becomes the parameter itself; the
    // variables it was made from keep theirs.
    {"ExpressionIntoByValParameter",
     "Function Tail(ByVal s) : s = s & \"!\" : Tail = s : End Function\nt = \"a text longer than sixteen\" : "
     "Out.Echo Tail(t & \"y\"), Tail(t), t",
     "a text longer than sixteeny! a text longer than sixteen! a text longer than sixteen\n"},
    // A literal's value is made once per program: what a call or an
    // append does to its copy never reaches the literal the next time round.
    {"LiteralByRefStaysItself",
     "Sub Grow(s) : s = s & \"!\" : Out.Echo s : End Sub\nFor i = 1 To 2 : Grow \"a literal longer than sixteen\" : "
     "Next",
     "a literal longer than sixteen!\na literal longer than sixteen!\n"},
    // A literal argument is read where the program keeps it: whatever the
    // callee does to its parameter or out-argument stays with the call.
    {"LiteralIntoMethodOfClassStaysItself",
     "Class C\n Sub Grow(z) : z = z & \"!\" : Out.Echo z : End Sub\nEnd Class\nSet obj = New C\n"
     "For i = 1 To 2 : obj.Grow \"a literal longer than sixteen\" : Next",
     "a literal longer than sixteen!\na literal longer than sixteen!\n"},
    {"LiteralIndexOfPropertyLetStaysItself",
     "Class C\n Property Let Item(k, v) : k = k & v : Out.Echo k : End Property\nEnd Class\nSet obj = New C\n"
     "For i = 1 To 2 : obj.Item(\"a literal longer than sixteen\") = i : Next",
     "a literal longer than sixteen1\na literal longer than sixteen2\n"},
    {"LiteralThroughGetRefStaysItself",
     "Sub Grow(s) : s = s & \"!\" : Out.Echo s : End Sub\nSet f = GetRef(\"Grow\")\n"
     "For i = 1 To 2 : f \"a literal longer than sixteen\" : Next",
     "a literal longer than sixteen!\na literal longer than sixteen!\n"},
    {"HostOutArgumentReachesVariableNotLiteral",
     "n = 1 : Out.Echo Out.Store(n, 5), n\n"
     "For i = 1 To 2 : Out.Echo Out.Store(\"a literal longer than sixteen\", i) : Next",
     "5 5\na literal longer than sixteen\na literal longer than sixteen\n"},
    {"LiteralKeptByBuiltinIsACopy",
     "For i = 1 To 2 : a = Array(\"a literal longer than sixteen\") : a(0) = a(0) & i : Out.Echo a(0) : Next",
     "a literal longer than sixteen1\na literal longer than sixteen2\n"},
    {"LiteralCopiedBeforeAppendInPlace",
     "For i = 1 To 2 : t = \"a literal longer than sixteen\" : t = t & i : Out.Echo t : Next",
     "a literal longer than sixteen1\na literal longer than sixteen2\n"},
    {"ByRefThroughTwoLevels", "Sub Twice(y) : Inc y : Inc y : End Sub\nn = 1 : Twice n : Out.Echo n", "3\n"},
    {"ByRefIntoMethodOfClass",
     "Class C\n Sub Bump(z) : z = z * 10 : End Sub\nEnd Class\nSet obj = New C : n = 2 : obj.Bump n : Out.Echo n",
     "20\n"},
    {"ByRefToHostLeavesValue", "n = 5 : Out.Echo n : Out.Echo n + 1", "5\n6\n"},
    {"UndeclaredArgumentIsCreated", "Sub SetIt(v) : v = 7 : End Sub\nSetIt brandNew : Out.Echo brandNew", "7\n"},
    // An element passed ByRef keeps its array locked until the call returns.
    {"ArrayOfElementByRefLockedForTheCall",
     "Sub Touch(v)\n On Error Resume Next\n ReDim Preserve a(3)\n Out.Echo Err.Number\n v = 9\nEnd Sub\n"
     "a = Array(1, 2) : Touch a(1) : ReDim Preserve a(3) : Out.Echo UBound(a), a(1)",
     "10\n3 9\n"},
    // Likewise for a method, a built-in function and a call an error ends;
    // the locks go with the call.
    {"ElementsOfTwoArraysLockedForAMethodCall",
     "Class C\n Sub Touch(p, q, r)\n  On Error Resume Next\n  ReDim Preserve a(3) : Out.Echo Err.Number : Err.Clear\n"
     "  ReDim Preserve b(3) : Out.Echo Err.Number\n  p = 7 : q = 8 : r = 9\n End Sub\nEnd Class\n"
     "Set obj = New C : a = Array(1, 2) : b = Array(3, 4)\nobj.Touch a(0), b(1), a(1)\n"
     "ReDim Preserve a(3) : ReDim Preserve b(3) : Out.Echo UBound(a), UBound(b), a(0), a(1), b(1)",
     "10\n10\n3 3 7 9 8\n"},
    {"ElementPassedToBuiltinUnlockedAfter",
     "a = Array(\"x\") : Out.Echo UCase(a(0)) : ReDim Preserve a(2) : Out.Echo UBound(a)", "X\n2\n"},
    {"ElementUnlockedWhenTheCallFails",
     "Sub Fail(v) : Err.Raise 5 : End Sub\nClass C\n Sub Fail(v) : Err.Raise 6 : End Sub\nEnd Class\n"
     "On Error Resume Next\nSet obj = New C : a = Array(1)\n"
     "Fail a(0) : Out.Echo Err.Number : Err.Clear : ReDim Preserve a(1) : Out.Echo Err.Number, UBound(a)\n"
     "obj.Fail a(1) : Out.Echo Err.Number : Err.Clear : ReDim Preserve a(2) : Out.Echo Err.Number, UBound(a)",
     "5\n0 1\n6\n0 2\n"},
    {"ByValAndByRefMixed",
     "Sub Mix(ByVal a, b, ByVal c, d) : a = a + 1 : b = b + 1 : c = c + 1 : d = d + 1 : End Sub\n"
     "w = 1 : x = 2 : y = 3 : z = 4 : Mix w, x, y, z : Out.Echo w, x, y, z",
     "1 3 3 5\n"},
    {"SameVariableByRefAndByVal",
     "Sub Both(a, ByVal b) : a = a + 1 : Out.Echo a, b : End Sub\n"
     "x = 1 : Both x, x : Out.Echo x",
     "2 1\n2\n"},
    {"RecursionThroughByValParameter",
     "Function Down(ByVal n) : n = n - 1 : If n > 0 Then Down = Down(n) + 1 Else Down = 0\nEnd Function\n"
     "k = 3 : Out.Echo Down(k), k",
     "2 3\n"},
    // A parameter that refers to the caller's variable or element passes
    // on that reference, however deep the calls go.
    {"ByRefElementThroughRecursion",
     "Sub Bump(v, n) : If n > 0 Then Bump v, n - 1\n v = v + 1\nEnd Sub\n"
     "a = Array(0, 10) : Bump a(1), 3 : Out.Echo a(0), a(1)",
     "0 14\n"},
    {"ByRefLocalThroughRecursion",
     "Sub Count(total, n) : If n > 0 Then total = total + n : Count total, n - 1\nEnd Sub\n"
     "Sub Run()\n Dim t\n t = 0\n Count t, 4\n Out.Echo t\nEnd Sub\nRun : Run",
     "10\n10\n"},
    {"ByRefElementOfALocalArray",
     "Sub Run()\n Dim a(2)\n a(2) = 5\n Inc a(2)\n Inc a(2)\n Out.Echo a(2)\nEnd Sub\nRun : Run", "7\n7\n"},
    // More arguments than a call keeps on the stack: every one still reaches its variable.
    {"ManyArgumentsByRef",
     "Sub Bump(a, b, c, d, e, f, g, h)\n a = a + 1 : b = b + 2 : c = c + 3 : d = d + 4\n"
     " e = e + 5 : f = f + 6 : g = g + 7 : h = h & \"!\"\nEnd Sub\n"
     "x = Array(0, 0) : n1 = 0 : n2 = 0 : n3 = 0 : n4 = 0 : n5 = 0 : s = \"a text longer than sixteen\"\n"
     "Bump n1, n2, n3, n4, n5, x(0), x(1), s\nOut.Echo n1, n2, n3, n4, n5, x(0), x(1), s",
     "1 2 3 4 5 6 7 a text longer than sixteen!\n"},
    {"ManyArgumentsByRefIntoMethod",
     "Class C\n Sub Bump(a, b, c, d, e, f, g, h)\n  a = a + 1 : b = b + 2 : c = c + 3 : d = d + 4\n"
     "  e = e + 5 : f = f + 6 : g = g + 7 : h = h & \"!\"\n End Sub\nEnd Class\nSet obj = New C\n"
     "x = Array(0, 0) : n1 = 0 : n2 = 0 : n3 = 0 : n4 = 0 : n5 = 0 : s = \"a text longer than sixteen\"\n"
     "obj.Bump n1, n2, n3, n4, n5, x(0), x(1), s\nReDim Preserve x(2)\n"
     "Out.Echo n1, n2, n3, n4, n5, x(0), x(1), s, UBound(x)",
     "1 2 3 4 5 6 7 a text longer than sixteen! 2\n"},
};
INSTANTIATE_TEST_SUITE_P(ByRef, ByRefTest, ::testing::ValuesIn(kByRef),
                         [](const auto& info) { return std::string(info.param.name); });

const ScriptCase kProcedures[] = {
    {"BuiltinCalledAsStatement", "Sub T(s) : UCase s : LCase(s) : Out.Echo s : End Sub\nT \"Ab\" : T \"Cd\"",
     "Ab\nCd\n"},
    {"FunctionResult", "Function Twice(x) : Twice = x * 2 : End Function\nOut.Echo Twice(21)", "42\n"},
    {"FunctionWithoutAssignmentIsEmpty", "Function F() : End Function\nOut.Echo IsEmpty(F())", "True\n"},
    {"Recursion",
     "Function Fact(n)\n If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\nOut.Echo Fact(12)",
     "479001600\n"},
    {"ExitFunctionKeepsResult", "Function F()\n F = 1\n Exit Function\n F = 2\nEnd Function\nOut.Echo F()", "1\n"},
    {"ExitSub", "Sub S()\n Out.Echo 1\n Exit Sub\n Out.Echo 2\nEnd Sub\nS", "1\n"},
    {"LocalsAreFresh", "Sub S()\n Dim x\n Out.Echo IsEmpty(x)\n x = 1\nEnd Sub\nS : S", "True\nTrue\n"},
    // Every activation of a recursion has its own constant, array and
    // ByVal parameter, made when it starts.
    {"EachActivationHasItsOwnLocals",
     "Function Walk(ByVal n, tag)\n Const Stride = 1\n Dim seen(1), s\n seen(0) = n : s = tag & n\n"
     " If n > 0 Then Walk = Walk(n - Stride, tag) & \",\"\n Walk = Walk & s & \":\" & seen(0) & UBound(seen)\n"
     "End Function\nt = \"k\" : Out.Echo Walk(2, t), t",
     "k0:01,k1:11,k2:21 k\n"},
    // And its own With objects, nested or not.
    {"EachActivationHasItsOwnWithObjects",
     "Class Box\n Public Name\nEnd Class\n"
     "Function Label(n)\n Dim b, c\n Set b = New Box : b.Name = \"box\" & n : Set c = New Box\n With b\n"
     "  If n > 0 Then Label = Label(n - 1) & \" \"\n  With c\n   .Name = \"inner\" & n\n   Label = Label & .Name & "
     "\"/\"\n"
     "  End With\n  Label = Label & .Name\n End With\nEnd Function\nSub Plain(n) : Out.Echo Label(n) : End Sub\nPlain "
     "2",
     "inner0/box0 inner1/box1 inner2/box2\n"},
    {"UndeclaredInProcedureIsLocal", "Sub S() : y = 5 : End Sub\nS\nOut.Echo IsEmpty(y)", "True\n"},
    {"GlobalVisibleInProcedure", "g = 1\nSub S() : g = g + 1 : End Sub\nS\nOut.Echo g", "2\n"},
    {"LocalShadowsGlobal", "g = 1\nSub S()\n Dim g\n g = 5\nEnd Sub\nS\nOut.Echo g", "1\n"},
    {"ProcedureDefinedLaterIsVisible", "Out.Echo Later()\nFunction Later() : Later = \"ok\" : End Function", "ok\n"},
    {"ArrayResult", "Function Pair() : Pair = Array(\"a\", \"b\") : End Function\nOut.Echo Pair()(1)", "b\n"},
    {"GetRefCallsProcedure",
     "Function Add(a, b) : Add = a + b : End Function\nSet f = GetRef(\"Add\")\nOut.Echo f(2, 3)", "5\n"},
    {"LocalConst", "Sub S()\n Const K = 5\n Out.Echo K * 2\nEnd Sub\nS", "10\n"},
    // A result is made where the caller wants it: in the argument of the
    // call around it, or in the variable the call read and changed.
    {"ResultsAsArgumentsOfResults",
     "Function Id(v) : Id = v : End Function\nFunction Pair(a, b) : Pair = a & \"+\" & b : End Function\n"
     "Out.Echo Pair(Id(Id(\"a text longer than sixteen\")), Pair(Id(1), Id(2)))",
     "a text longer than sixteen+1+2\n"},
    {"ResultAssignedToTheVariableItChanged",
     "Function Grow(x) : x = x & \"!\" : Grow = x & \"?\" : End Function\n"
     "s = \"a text longer than sixteen\" : s = Grow(s) : Out.Echo s",
     "a text longer than sixteen!?\n"},
    {"ResultReadBesideTheVariableItChanged",
     "Function Twice(v) : v = v * 2 : Twice = v : End Function\nn = 3 : n = Twice(n) + n : Out.Echo n", "12\n"},
    {"FailedCallLeavesTheVariable",
     "Function Fails() : Fails = \"partial\" : Err.Raise 5 : End Function\n"
     "On Error Resume Next\nr = \"kept\" : r = Fails() : Out.Echo r, Err.Number",
     "kept 5\n"},
    {"FailedArgumentCallLeavesTheVariable",
     "Function Fails() : Fails = \"partial\" : Err.Raise 5 : End Function\nFunction Id(v) : Id = v : End Function\n"
     "On Error Resume Next\nr = \"kept\" : r = Id(Fails()) : Out.Echo r, Err.Number",
     "kept 5\n"},
    {"SubInAnExpressionIsEmpty", "Sub S() : End Sub\nOut.Echo IsEmpty(S())", "True\n"},
    {"ObjectResultAsArgument",
     "Class T\n Public Name\nEnd Class\nFunction Make(n) : Set Make = New T : Make.Name = n : End Function\n"
     "Function NameOf(o) : NameOf = o.Name : End Function\nOut.Echo NameOf(Make(\"made\"))",
     "made\n"},
    // Each activation has locals of its own, made afresh: an array, a
    // constant and the result, whatever the calls inside it do to theirs.
    {"RecursionKeepsEachCallsLocals",
     "Function Walk(n)\n Dim a(1)\n Const K = 100\n a(0) = n * K\n If n > 0 Then Walk = Walk(n - 1)\n"
     " Walk = Walk & a(0) & \";\"\nEnd Function\nOut.Echo Walk(3) : Out.Echo Walk(1)",
     "0;100;200;300;\n0;100;\n"},
    {"ResultOfAnInnerCallDoesNotLeakIntoTheOuter",
     "Function F(n)\n If n = 0 Then Exit Function\n Out.Echo IsEmpty(F), F(n - 1)\n F = n\nEnd Function\n"
     "Out.Echo F(2)",
     "True \nTrue 1\n2\n"},
    // The locals' terminators run when the call returns, before its result is used.
    {"TerminatorOfALocalRunsBeforeTheResultIsUsed",
     "Class Tracker\n Sub Class_Terminate() : Out.Echo \"terminated\" : End Sub\nEnd Class\n"
     "Function F() : Dim t : Set t = New Tracker : F = \"result\" : End Function\nOut.Echo F()",
     "terminated\nresult\n"},
};
INSTANTIATE_TEST_SUITE_P(Procedures, CallTest, ::testing::ValuesIn(kProcedures),
                         [](const auto& info) { return std::string(info.param.name); });

const ScriptCase kDynamicCode[] = {
    {"ExecuteSeesLocals", "Sub S()\n Dim x\n x = 1\n Execute \"x = x + 41\"\n Out.Echo x\nEnd Sub\nS", "42\n"},
    {"ExecuteDimIsLocal", "Sub S()\n Execute \"Dim q : q = 3\"\n Out.Echo q\nEnd Sub\nS\nOut.Echo IsEmpty(q)",
     "3\nTrue\n"},
    {"ExecuteGlobalFromProcedure",
     "Sub S()\n Dim x\n x = 1\n ExecuteGlobal \"x = 99\"\n Out.Echo x\nEnd Sub\nS\nOut.Echo x", "1\n99\n"},
    {"ExecuteGlobalDefinesFunction",
     "ExecuteGlobal \"Function Made(n) : Made = n + 1 : End Function\"\nOut.Echo Made(1)", "2\n"},
    {"ExecuteAtGlobalLevel", "Execute \"g = 5\"\nOut.Echo g", "5\n"},
    {"EvalSeesLocals", "Function F(a)\n Dim b\n b = 10\n F = Eval(\"a * b\")\nEnd Function\nOut.Echo F(4)", "40\n"},
    {"EvalComparesWithEqual", "x = 3\nOut.Echo Eval(\"x = 3\")", "True\n"},
    {"ExecuteAssignsWithEqual", "x = 3\nExecute \"x = 4\"\nOut.Echo x", "4\n"},
    {"ExecuteInClassMethodSeesFields",
     "Class C\n Private f\n Sub Run() : Execute \"f = 8\" : Out.Echo f : End Sub\nEnd Class\nSet obj = New C : obj.Run",
     "8\n"},
};
INSTANTIATE_TEST_SUITE_P(DynamicCode, CallTest, ::testing::ValuesIn(kDynamicCode),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, WrongArgumentCountIsError450) {
    run("Sub S(a, b) : End Sub\nS 1", true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(lastError().number, 450);
    EXPECT_EQ(lastError().line, 2u);
}

TEST_F(ScriptTest, UndefinedProcedureIsTypeMismatchOrUndefinedUnderOptionExplicit) {
    run("Nowhere 1", true);
    EXPECT_EQ(lastError().number, 13);
    run("Option Explicit\nNowhere2 1", true);
    EXPECT_EQ(lastError().number, 500);
}

TEST_F(ScriptTest, ExecuteWithSyntaxErrorIsRuntimeErrorOfTheCaller) {
    run("x = 1\nExecute \"x = \"", true);
    EXPECT_EQ(lastError().kind, ScriptErrorKind::Runtime);
    EXPECT_EQ(lastError().number, 1023);
    EXPECT_EQ(lastError().description, "Expected expression");
    EXPECT_EQ(lastError().line, 2u);
}

TEST_F(ScriptTest, RunawayRecursionIsOutOfStackSpace) {
    engine.setRecursionLimit(200);
    run("Function Down(n) : Down = Down(n + 1) : End Function\nx = Down(0)", true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(lastError().number, 28);
    EXPECT_EQ(lastError().description, "Out of stack space");
    EXPECT_EQ(lastError().line, 1u);
    // The engine is still usable afterwards.
    EXPECT_EQ(run("Out.Echo \"fine\""), "fine\n");
}

// A deadline stops an endless loop, also one that resumes after errors and
// one deep in calls that resume after errors; the error stands at the
// innermost statement that was running, and the engine stays usable.
TEST_F(ScriptTest, DeadlineStopsARunawayScript) {
    struct Runaway {
        const char* script;
        std::uint32_t line;
        const char* sourceLine;
    };
    const Runaway runaways[] = {
        {"Do : Loop", 1, "Do : Loop"},
        {"On Error Resume Next\nDo : x = 1 / 0 : Loop", 2, "Do : x = 1 / 0 : Loop"},
        {"Sub Deeper(n)\n On Error Resume Next\n If n < 50 Then Deeper n + 1\n Do : Loop\nEnd Sub\nDeeper 0", 4,
         " Do : Loop"},
        {"x = 0\nWhile True\n x = x + 1\nWend", 2, "While True"},
        {"For i = 1 To 2000000000\n x = i\nNext", 1, "For i = 1 To 2000000000"},
        {"For Each e In Array(1, 2)\n If e = 1 Then\n  Do While True : Loop\n End If\nNext", 3,
         "  Do While True : Loop"},
        // A terminator that never ends, run when the call that let its object go returns.
        {"Class C\n Sub Class_Terminate()\n  Do : Loop\n End Sub\nEnd Class\nSub S() : Dim o : Set o = New C : End "
         "Sub\nS",
         3, "  Do : Loop"},
        {"Class C\n Sub Class_Terminate()\n  Do : Loop\n End Sub\nEnd Class\nSet o = New C\nSet o = Nothing", 3,
         "  Do : Loop"},
    };
    for (const Runaway& runaway : runaways) {
        SCOPED_TRACE(runaway.script);
        errors.clear();
        engine.setDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        run(runaway.script, true);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(lastError().number, kTimeLimitErrorNumber);
        EXPECT_EQ(lastError().description, kTimeLimitErrorDescription);
        EXPECT_EQ(lastError().line, runaway.line);
        EXPECT_EQ(lastError().sourceLine, runaway.sourceLine);
    }
    engine.setDeadline(std::nullopt);
    EXPECT_EQ(run("Out.Echo \"fine\""), "fine\n");
}

// The deadline of the run a script belongs to stops it the same way, and
// says whose limit it was.
TEST_F(ScriptTest, TheDeadlineOfTheRunStopsAScriptAndSaysSo) {
    for (const DeadlineKind kind : {DeadlineKind::Run, DeadlineKind::Script}) {
        errors.clear();
        engine.setDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(50), kind);
        run("x = 0\nDo\n  x = x + 1\nLoop", true);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(lastError().number, kTimeLimitErrorNumber);
        EXPECT_EQ(lastError().description,
                  kind == DeadlineKind::Run ? kRunTimeLimitErrorDescription : kTimeLimitErrorDescription);
        EXPECT_EQ(lastError().line, 2u) << "at the loop";
    }
    engine.setDeadline(std::nullopt);
    EXPECT_EQ(run("Out.Echo \"fine\""), "fine\n");
}

TEST_F(ScriptTest, DefaultRecursionLimitStopsRecursionWithoutCrashing) {
    run("Sub Again() : Again : End Sub\nAgain", true);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(lastError().number, 28);
}

TEST_F(ScriptTest, RecursionUpToTheLimitWorks) {
    engine.setRecursionLimit(300);
    EXPECT_EQ(run("Function Depth(n)\n If n = 0 Then Depth = 0 Else Depth = 1 + Depth(n - 1)\nEnd Function\n"
                  "Out.Echo Depth(299)"),
              "299\n");
}

}  // namespace
}  // namespace qm::vbscript::testing

#include <pthread.h>

namespace qm::vbscript::testing {
namespace {

// A worker thread with a small stack: the stack runs out long before the
// recursion limit does, and the script still gets error 28, not a crash.
TEST(StackSpaceTest, SmallThreadStackEndsRecursionWithError28) {
    struct Outcome {
        ScriptStatus status = ScriptStatus::Success;
        std::int32_t number = 0;
    } outcome;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1024 * 1024), 0);
    pthread_t thread;
    auto body = [](void* data) -> void* {
        auto* result = static_cast<Outcome*>(data);
        ScriptEngine engine;
        engine.setErrorHandler([result](const ScriptErrorReport& e) { result->number = e.number; });
        result->status = engine.addText("Function Deep(n) : Deep = 1 + Deep(n + 1) : End Function\nx = Deep(0)");
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &outcome), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(outcome.status, ScriptStatus::RuntimeError);
    EXPECT_EQ(outcome.number, 28);
}

}  // namespace
}  // namespace qm::vbscript::testing
