// Where a call's values land: parameters, results and assigned values are
// made in place when their storage is Empty (a new slot, a fresh local) and
// assigned over whatever else it holds. Each case reaches both roads with
// texts longer than a string keeps inline, so that a value shared instead
// of copied, or written over instead of given up, shows in the output (or,
// for a value not given up, in the sanitizer tree's leak check). A site's
// name is bound on its first run and taken the fast way from the second
// on, so the cases make their calls twice.

#include <gtest/gtest.h>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

class CallValueTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(CallValueTest, PrintsExpectedOutput) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

const ScriptCase kCallValues[] = {
    {"ByRefWrittenByCalleeSeenByCaller",
     "Sub Rename(target, text) : target = text & \" (renamed)\" : End Sub\n"
     "Sub Run(n)\n Dim s\n s = \"a first name\"\n Rename s, \"a second name longer than sixteen \" & n\n"
     " Out.Echo s\nEnd Sub\nRun 1 : Run 2",
     "a second name longer than sixteen 1 (renamed)\na second name longer than sixteen 2 (renamed)\n"},
    {"ByValWrittenByCalleeNotSeen",
     "Sub Rename(ByVal target) : target = \"a name the caller never sees\" : End Sub\n"
     "Sub Run()\n Dim s\n s = \"a first name longer than sixteen\"\n Rename s\n Out.Echo s\nEnd Sub\nRun : Run",
     "a first name longer than sixteen\na first name longer than sixteen\n"},
    // The parameter is the callee's copy: appending to it in place, or
    // giving it another value, leaves the literal for the next call.
    {"LongLiteralChangedByCalleeStaysForTheNextCall",
     "Function Mark(text, n)\n text = text & n\n Mark = text\n text = \"gone\"\nEnd Function\n"
     "For i = 1 To 3 : Out.Echo Mark(\"a literal longer than sixteen bytes \", i) : Next",
     "a literal longer than sixteen bytes 1\na literal longer than sixteen bytes 2\n"
     "a literal longer than sixteen bytes 3\n"},
    {"LongLiteralIntoLocalThenAppended",
     "Sub Show(n)\n Dim t\n t = \"a literal longer than sixteen bytes \"\n t = t & n\n Out.Echo t\nEnd Sub\n"
     "Show 1 : Show 2",
     "a literal longer than sixteen bytes 1\na literal longer than sixteen bytes 2\n"},
    // Omitted arguments arrive as the missing value, which a built-in
    // function refuses (449) and an assignment replaces.
    {"OmittedArgumentInTheMiddle",
     "Sub F(a, b, c)\n On Error Resume Next\n Out.Echo a, c\n x = VarType(b)\n Out.Echo Err.Number\n"
     " b = \"given\" : Out.Echo b\nEnd Sub\n"
     "For i = 1 To 2 : F \"first argument text\", , \"third argument text\" : Next",
     "first argument text third argument text\n449\ngiven\nfirst argument text third argument text\n449\ngiven\n"},
    {"OmittedArgumentAtTheEnd",
     "Function G(a, b, c)\n On Error Resume Next\n x = Len(c)\n G = a & b & \":\" & Err.Number\nEnd Function\n"
     "For i = 1 To 2 : Out.Echo G(\"first argument text\", i, ) : Next",
     "first argument text1:449\nfirst argument text2:449\n"},
    {"OmittedFirstArgumentOfACallStatement",
     "Sub F(a, b)\n On Error Resume Next\n x = UCase(a)\n Out.Echo Err.Number, b\nEnd Sub\n"
     "For i = 1 To 2 : F , \"second argument text\" : Next",
     "449 second argument text\n449 second argument text\n"},
    // A function's result replaces what the variable held (a string, an
    // object whose Class_Terminate runs then) or fills an Empty one.
    {"ResultReplacesAString",
     "Function Name(i) : Name = \"the name of table number \" & i : End Function\n"
     "Sub Run()\n Dim s\n s = \"a value longer than sixteen bytes\"\n For i = 1 To 2 : s = Name(i) : Out.Echo s : "
     "Next\n"
     "End Sub\nRun",
     "the name of table number 1\nthe name of table number 2\n"},
    {"ResultReplacesAnObject",
     "Class T\n Public N\n Private Sub Class_Terminate() : Out.Echo \"end\", N : End Sub\nEnd Class\n"
     "Function Make(n) : Set Make = New T : Make.N = n : End Function\n"
     "Sub Run()\n Dim o\n For i = 1 To 3 : Set o = Make(i) : Next\n Out.Echo o.N\n Set o = Nothing\n"
     " Out.Echo IsObject(o)\nEnd Sub\nRun",
     "end 1\nend 2\n3\nend 3\nTrue\n"},
    {"ResultsAsArgumentsOfACall",
     "Function Part(i) : Part = \"a part longer than sixteen bytes \" & i : End Function\n"
     "Function Join2(a, b) : Join2 = a & \"|\" & b : End Function\n"
     "For i = 1 To 2 : Out.Echo Join2(Part(i), Part(i + 1)) : Out.Echo Len(Part(10)) : Next",
     "a part longer than sixteen bytes 1|a part longer than sixteen bytes 2\n35\n"
     "a part longer than sixteen bytes 2|a part longer than sixteen bytes 3\n35\n"},
    {"RecursionBuildsAString",
     "Function Repeat(text, n)\n If n = 0 Then\n  Repeat = \"\"\n Else\n  Repeat = text & Repeat(text, n - 1)\n"
     " End If\nEnd Function\nOut.Echo Repeat(\"<a piece longer than sixteen>\", 3)",
     "<a piece longer than sixteen><a piece longer than sixteen><a piece longer than sixteen>\n"},
    {"RecursionThroughByRefCounter",
     "Sub Down(ByRef count, n) : count = count + 1 : If n > 0 Then Down count, n - 1\nEnd Sub\n"
     "c = 0 : Down c, 4 : Out.Echo c",
     "5\n"},
    {"MethodOfAClassSwapsThroughByRef",
     "Class Box\n Public V\n Function Swap(x)\n Swap = V : V = x : x = \"taken by the box, longer than sixteen\"\n"
     " End Function\nEnd Class\nSet b = New Box : b.V = \"first value held by the box\"\n"
     "For i = 1 To 2 : s = \"value given to the box, number \" & i : Out.Echo b.Swap(s), s : Next : Out.Echo b.V",
     "first value held by the box taken by the box, longer than sixteen\n"
     "value given to the box, number 1 taken by the box, longer than sixteen\nvalue given to the box, number 2\n"},
    {"ErasedArrayParameter",
     "Sub Clear(a) : Erase a : End Sub\nDim items(2)\n"
     "For i = 1 To 2 : items(1) = \"an element longer than sixteen\" : Clear items : "
     "Out.Echo IsEmpty(items(1)), UBound(items) : Next",
     "True 2\nTrue 2\n"},
    // A failed call leaves the variable it was to be assigned to as it was.
    {"ErrorInCalleeLeavesTheVariable",
     "Function Fail(t) : Fail = t : Err.Raise 5 : End Function\n"
     "On Error Resume Next\nFor i = 1 To 2\n s = \"kept value longer than sixteen\" : Err.Clear\n"
     " s = Fail(\"never stored anywhere at all\")\n Out.Echo s, Err.Number\nNext",
     "kept value longer than sixteen 5\nkept value longer than sixteen 5\n"},
    {"HostOutArgumentReachesALocal",
     "Sub Run(n)\n Dim v\n v = \"a value longer than sixteen\"\n Out.Echo Out.Store(v, n), v\nEnd Sub\nRun 1 : Run 2",
     "1 1\n2 2\n"},
    // A host property without parameters read with an index is read whole
    // and indexed; what cannot be indexed, or is no member, is an error.
    {"HostPropertyReadWithAnIndex",
     "Set d = CreateObject(\"Scripting.Dictionary\") : d.Add \"a key longer than sixteen\", \"value\"\n"
     "For i = 1 To 2 : Out.Echo d.Keys(0), d.Items()(0) : Next",
     "a key longer than sixteen value\na key longer than sixteen value\n"},
    {"HostPropertyNotIndexableOrMissing",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nOn Error Resume Next\nFor i = 1 To 2\n x = d.Count(1)\n"
     " Out.Echo Err.Number, Err.Description : Err.Clear\n x = d.NoSuchMember\n Out.Echo Err.Number : Err.Clear\nNext",
     "450 Wrong number of arguments or invalid property assignment\n438\n"
     "450 Wrong number of arguments or invalid property assignment\n438\n"},
};
INSTANTIATE_TEST_SUITE_P(Calls, CallValueTest, ::testing::ValuesIn(kCallValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
