// Script classes: members, properties, default members, and deterministic
// lifetime (Class_Terminate exactly when the last reference goes).

#include <gtest/gtest.h>

#include <ostream>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

// Each object announces its end with its name.
constexpr const char* kTracked =
    "Class Tracked\n"
    " Public Name\n"
    " Private Sub Class_Terminate() : Out.Echo \"end \" & Name : End Sub\n"
    "End Class\n"
    "Function Make(n) : Set Make = New Tracked : Make.Name = n : End Function\n";

class LifetimeTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(LifetimeTest, TerminatesWhenLastReferenceGoes) {
    EXPECT_EQ(run(std::string(kTracked) + GetParam().script), GetParam().output);
}

const ScriptCase kLifetimes[] = {
    {"SetNothing", "Set a = Make(\"a\")\nOut.Echo 1\nSet a = Nothing\nOut.Echo 2", "1\nend a\n2\n"},
    {"SecondReferenceKeepsAlive",
     "Set a = Make(\"a\")\nSet b = a\nSet a = Nothing\nOut.Echo \"still\"\nSet b = Nothing\nOut.Echo 2",
     "still\nend a\n2\n"},
    {"Reassignment", "Set a = Make(\"a\")\nSet a = Make(\"b\")\nOut.Echo 1", "end a\n1\n"},
    {"ProcedureScopeExit", "Sub S()\n Dim t\n Set t = Make(\"local\")\n Out.Echo \"in\"\nEnd Sub\nS\nOut.Echo \"out\"",
     "in\nend local\nout\n"},
    // A temporary goes as soon as the expression has read what it needs.
    {"TemporaryObject", "Out.Echo Make(\"temp\").Name\nOut.Echo 1", "end temp\ntemp\n1\n"},
    {"ArrayElementCleared", "Dim arr(1)\nSet arr(0) = Make(\"e\")\narr(0) = Empty\nOut.Echo 1", "end e\n1\n"},
    {"ArrayErased", "Dim arr(1)\nSet arr(0) = Make(\"x\")\nSet arr(1) = Make(\"y\")\nErase arr\nOut.Echo 1",
     "end x\nend y\n1\n"},
    {"DictionaryRemove",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", Make(\"in dict\")\nOut.Echo 1\nd.Remove "
     "\"k\"\nOut.Echo 2",
     "1\nend in dict\n2\n"},
    {"DictionaryRemoveAll",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nSet d(\"k\") = Make(\"k\")\nd.RemoveAll\nOut.Echo 2",
     "end k\n2\n"},
    {"MemberReleasedWithOwner",
     "Class Owner\n Public Child\nEnd Class\nSet o = New Owner\nSet o.Child = Make(\"child\")\nSet o = "
     "Nothing\nOut.Echo 1",
     "end child\n1\n"},
    {"TerminateUsesMembers",
     "Class T2\n Private n\n Private Sub Class_Initialize() : n = 3 : End Sub\n"
     " Private Sub Class_Terminate() : Out.Echo Me.Twice() : End Sub\n Public Function Twice() : Twice = n * 2 : End "
     "Function\n"
     "End Class\nSet t = New T2\nSet t = Nothing",
     "6\n"},
};
INSTANTIATE_TEST_SUITE_P(Lifetimes, LifetimeTest, ::testing::ValuesIn(kLifetimes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, ObjectsLeftInGlobalsTerminateOnReset) {
    EXPECT_EQ(run(std::string(kTracked) + "Set keep = Make(\"kept\")"), "");
    engine.reset();
    EXPECT_EQ(output(), "end kept\n");
    EXPECT_FALSE(engine.hasProcedure("Make"));
}

class ClassTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ClassTest, PrintsExpectedOutput) { EXPECT_EQ(run(GetParam().script), GetParam().output); }

const ScriptCase kClasses[] = {
    {"PropertyGetLet",
     "Class Temp\n Private celsius\n Property Get F() : F = celsius * 9 / 5 + 32 : End Property\n"
     " Property Let F(v) : celsius = (v - 32) * 5 / 9 : End Property\n Property Get C() : C = celsius : End "
     "Property\nEnd Class\n"
     "Set t = New Temp\nt.F = 212\nOut.Echo t.C, t.F",
     "100 212\n"},
    {"PropertySet",
     "Class Box\n Private o\n Property Set Item(v) : Set o = v : End Property\n Property Get Item() : Set Item = o : "
     "End Property\n"
     "End Class\nSet b = New Box\nSet b.Item = CreateObject(\"Scripting.Dictionary\")\nOut.Echo TypeName(b.Item)",
     "Dictionary\n"},
    {"IndexedProperty",
     "Class Grid\n Private v(3)\n Property Get Cell(i) : Cell = v(i) : End Property\n"
     " Property Let Cell(i, x) : v(i) = x : End Property\nEnd Class\nSet g = New Grid\ng.Cell(2) = \"z\"\nOut.Echo "
     "g.Cell(2)",
     "z\n"},
    {"DefaultProperty",
     "Class Named\n Public Default Property Get Text() : Text = \"text\" : End Property\nEnd Class\n"
     "Set n = New Named\nx = n\nOut.Echo x, n & \"!\"",
     "text text!\n"},
    {"DefaultFunctionWithArgument",
     "Class Sq\n Public Default Function Of(x) : Of = x * x : End Function\nEnd Class\nSet s = New Sq\nOut.Echo s(7)",
     "49\n"},
    {"InitializeRuns",
     "Class C\n Public V\n Private Sub Class_Initialize() : V = \"set\" : End Sub\nEnd Class\nSet o = New C\nOut.Echo "
     "o.V",
     "set\n"},
    {"MeIsTheObject",
     "Class C\n Function Self() : Set Self = Me : End Function\nEnd Class\nSet o = New C\nOut.Echo o Is o.Self()",
     "True\n"},
    {"BareMemberNamesInMethods",
     "Class Counter\n Private n\n Sub Add() : n = n + 1 : End Sub\n Function Total() : Add : Total = n : End Function\n"
     "End Class\nSet obj = New Counter\nobj.Add\nOut.Echo obj.Total()",
     "2\n"},
    {"ClassInstanceInDictionary",
     "Class P\n Public N\nEnd Class\nSet d = CreateObject(\"Scripting.Dictionary\")\nSet item = New P\nitem.N = 4\n"
     "d.Add \"p\", item\nOut.Echo d(\"p\").N, TypeName(d.Item(\"p\"))",
     "4 P\n"},
    {"PublicArrayField",
     "Class A\n Public Items(2)\nEnd Class\nSet holder = New A\nholder.Items(1) = \"m\"\nOut.Echo holder.Items(1)",
     "m\n"},
    {"ClassConstant",
     "Class K\n Public Const LIMIT = 10\n Function Twice() : Twice = LIMIT * 2 : End Function\nEnd Class\n"
     "Set obj = New K\nOut.Echo obj.Twice()",
     "20\n"},
};
INSTANTIATE_TEST_SUITE_P(Classes, ClassTest, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, PrivateMembersAreHiddenFromOutside) {
    run("Class C\n Private secret\n Private Sub Hidden() : End Sub\nEnd Class\nSet obj = New C\nx = obj.secret", true);
    EXPECT_EQ(lastError().number, 438);
    run("obj.Hidden", true);
    EXPECT_EQ(lastError().number, 438);
}

TEST_F(ScriptTest, ForEachOverScriptObjectIsNotACollection) {
    run("Class C\nEnd Class\nFor Each x In New C : Next", true);
    EXPECT_EQ(lastError().number, 451);
}

TEST_F(ScriptTest, ObjectWithoutDefaultMemberAsValue) {
    run("Class C\nEnd Class\nSet obj = New C\nx = obj", true);
    EXPECT_EQ(lastError().number, 438);
}

TEST_F(ScriptTest, HostCallsScriptObjectThroughDispatch) {
    run("Class Greeter\n Public Function Greet(who) : Greet = \"hello \" & who : End Function\n"
        " Public Sub Fail() : Err.Raise 5 : End Sub\nEnd Class\nSet g = New Greeter");
    automation::Variant greeter;
    ASSERT_EQ(engine.evaluate("g", greeter), ScriptStatus::Success);
    automation::Dispatch& object = automation::requireObject(greeter);
    const automation::Variant who = automation::Variant::ofString("host");
    EXPECT_EQ(automation::toString(automation::callMethod(object, "greet", {&who, 1})), "hello host");
    try {
        automation::callMethod(object, "Fail");
        FAIL() << "Fail raised nothing";
    } catch (const automation::ScriptError& error) {
        EXPECT_EQ(error.number(), 5);
    }
}

TEST_F(ScriptTest, ObjectOutlivingItsEngineStopsRunningCode) {
    automation::Variant kept;
    {
        ScriptEngine other;
        ASSERT_EQ(other.addText("Class C\n Function F() : F = 1 : End Function\nEnd Class\nSet obj = New C"),
                  ScriptStatus::Success);
        ASSERT_EQ(other.evaluate("obj", kept), ScriptStatus::Success);
    }
    automation::ErrorInfo error;
    automation::Variant result;
    automation::Dispatch& object = automation::requireObject(kept);
    automation::DispId id = 0;
    ASSERT_EQ(object.memberId("F", id), automation::S_OK);
    EXPECT_EQ(object.invoke(id, automation::kInvokeValue, {}, result, error), automation::DISP_E_EXCEPTION);
    EXPECT_EQ(error.number, 440);
}

}  // namespace
}  // namespace qm::vbscript::testing
