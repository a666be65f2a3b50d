// Returning an engine to its baseline: the library text a host added first
// stays with what the engine learnt running it; everything later goes, as
// if the engine were new with only the library added.

#include <gtest/gtest.h>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

constexpr const char* kLibrary =
    "Const Greeting = \"hello\"\n"
    "Function Quote(s)\n    Quote = \"[\" & s & \"]\"\nEnd Function\n"
    "Class Pair\n    Public First\nEnd Class\n";

class BaselineTest : public ScriptTest {
protected:
    BaselineTest() {
        run(kLibrary);
        baselineMarked = engine.markBaseline();
    }
    bool baselineMarked = false;
};

TEST_F(BaselineTest, TheLibraryStaysAndWhatCameLaterGoes) {
    ASSERT_TRUE(baselineMarked);
    run("Dim Later\nLater = 1\nFunction Helper()\nHelper = \"h\"\nEnd Function\nClass Mine\nEnd Class\n"
        "Set Obj = New Mine\n");
    ASSERT_TRUE(engine.resetToBaseline());
    EXPECT_EQ(run("Set p = New Pair\np.First = Greeting\nOut.Echo Quote(p.First)"), "[hello]\n");
    ASSERT_TRUE(engine.resetToBaseline());
    for (const char* name : {"Later", "Obj", "p"}) {
        EXPECT_EQ(run(std::string("Option Explicit\nOut.Echo ") + name, true), "") << name;
        EXPECT_EQ(lastError().number, 500) << name;
    }
    EXPECT_FALSE(engine.hasProcedure("Helper"));
    EXPECT_EQ(run("On Error Resume Next\nSet o = New Mine\nOut.Echo Err.Number"), "506\n");
}

TEST_F(BaselineTest, AKeptTextFindsTheNamesOfItsNextRun) {
    ASSERT_TRUE(baselineMarked);
    // The same text, run after another one defined a global that shadows a
    // built-in function, and after a reset: its sites are bound anew.
    const char* usesLen = "Out.Echo Len(\"abc\") & Quote(\"x\")";
    EXPECT_EQ(run(usesLen), "3[x]\n");
    run("Function Len(s)\nLen = 99\nEnd Function\n");
    EXPECT_EQ(run(usesLen), "99[x]\n");
    ASSERT_TRUE(engine.resetToBaseline());
    EXPECT_EQ(run(usesLen), "3[x]\n");
    // A text that calls its own procedure, defined anew on each run.
    const char* ownProcedure = "Function Mine()\nMine = \"mine\"\nEnd Function\nOut.Echo Mine()";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run(ownProcedure), "mine\n");
        ASSERT_TRUE(engine.resetToBaseline());
    }
}

// A library procedure whose names later texts define, hide and take away
// again: each run finds what that run defined, and the built-in once no text
// hides it any more.
class HookingLibraryTest : public ScriptTest {
protected:
    HookingLibraryTest() {
        run("Function Measure(s)\n    Measure = Len(s) & \":\" & Hook(s)\nEnd Function\n");
        baselineMarked = engine.markBaseline();
    }
    bool baselineMarked = false;
};

TEST_F(HookingLibraryTest, LibrarySitesFollowWhatEachRunDefines) {
    ASSERT_TRUE(baselineMarked);
    const struct {
        const char* definitions;
        const char* expected;
    } runs[] = {
        {"Function Hook(s)\nHook = \"a\"\nEnd Function\n", "2:a\n"},
        {"Function Len(s)\nLen = 7\nEnd Function\nFunction Hook(s)\nHook = \"b\"\nEnd Function\n", "7:b\n"},
        {"", "error\n"},
        {"Function Hook(s)\nHook = \"c\"\nEnd Function\n", "2:c\n"},
        {"Dim Hook\n", "error\n"},
        {"Function Hook(s)\nHook = \"d\"\nEnd Function\n", "2:d\n"},
    };
    for (const auto& r : runs) {
        const std::string script = std::string(r.definitions) +
                                   "On Error Resume Next\nx = Measure(\"xy\")\n"
                                   "If Err.Number <> 0 Then x = \"error\"\nOut.Echo x";
        EXPECT_EQ(run(script), r.expected) << r.definitions;
        ASSERT_TRUE(engine.resetToBaseline()) << r.definitions;
    }
}

// A text run again and again defines the same globals each time; between
// its runs come returns to the baseline, other texts that define its names
// otherwise, and a whole reset, after which its names are new entries.
TEST_F(BaselineTest, AKeptTextDefinesItsGlobalsAgainOnEveryRun) {
    ASSERT_TRUE(baselineMarked);
    const char* kept =
        "Const Limit = 3\nDim Count\nFunction Twice(x)\nTwice = x * 2\nEnd Function\n"
        "Class Box\nPublic V\nEnd Class\nSet b = New Box\nb.V = Twice(Limit)\nCount = Count + b.V\n"
        "Out.Echo Count & Quote(Greeting)";
    enum class Before { Nothing, ReturnToBaseline, OtherDefinitions, ExecuteGlobal, Reset };
    const struct {
        const char* name;
        Before before;
        const char* expected;
    } runs[] = {
        {"first run", Before::Nothing, "6[hello]\n"},
        {"after a return to the baseline", Before::ReturnToBaseline, "6[hello]\n"},
        {"again, its variable kept", Before::Nothing, "12[hello]\n"},
        {"after a text defined its names otherwise", Before::OtherDefinitions, "18[hello]\n"},
        {"after ExecuteGlobal defined its names otherwise", Before::ExecuteGlobal, "24[hello]\n"},
        {"after a return to the baseline again", Before::ReturnToBaseline, "6[hello]\n"},
        {"after a reset and the library again", Before::Reset, "6[hello]\n"},
        {"after a return to the new baseline", Before::ReturnToBaseline, "6[hello]\n"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        switch (r.before) {
        case Before::Nothing: break;
        case Before::ReturnToBaseline: ASSERT_TRUE(engine.resetToBaseline()); break;
        case Before::OtherDefinitions:
            EXPECT_EQ(run("Const Limit = 5\nDim Count\nFunction Twice(x)\nTwice = x * 10\nEnd Function\n"
                          "Class Box\nPublic W\nEnd Class\nOut.Echo Twice(Limit)"),
                      "50\n");
            break;
        case Before::ExecuteGlobal:
            EXPECT_EQ(run("ExecuteGlobal \"Function Twice(x) : Twice = -x : End Function\"\nOut.Echo Twice(2)"),
                      "-2\n");
            break;
        case Before::Reset:
            engine.reset();
            addOut();
            run(kLibrary);
            ASSERT_TRUE(engine.markBaseline());
            break;
        }
        EXPECT_EQ(run(kept), r.expected);
    }
}

TEST_F(BaselineTest, ObjectsAreReleasedAndErrAndRndAreAsNew) {
    ASSERT_TRUE(baselineMarked);
    ScriptEngine fresh;
    automation::Variant firstRandom;
    ASSERT_EQ(fresh.evaluate("Rnd", firstRandom), ScriptStatus::Success);
    run("Class Noisy\nPrivate Sub Class_Terminate()\nOut.Echo \"gone\"\nEnd Sub\nEnd Class\nSet Held = New Noisy\n"
        "x = Rnd\nOn Error Resume Next\nx = 1 / 0\n");
    EXPECT_EQ(output(), "");
    ASSERT_TRUE(engine.resetToBaseline());
    EXPECT_EQ(output(), "gone\n");
    EXPECT_EQ(run("Out.Echo Err.Number"), "0\n");
    EXPECT_EQ(valueOf("Rnd"), automation::typeName(firstRandom) + ":" + echoText(firstRandom));
}

TEST_F(BaselineTest, IsRefusedOnceALibraryNameWasDefinedAgain) {
    ASSERT_TRUE(baselineMarked);
    run("Function Quote(s)\nQuote = s\nEnd Function\n");
    EXPECT_FALSE(engine.resetToBaseline());
    engine.reset();
    EXPECT_FALSE(engine.resetToBaseline());
}

TEST_F(BaselineTest, IsRefusedAfterExecuteGlobalRedefinedALibraryName) {
    ASSERT_TRUE(baselineMarked);
    run("ExecuteGlobal \"Function Quote(s) : Quote = s : End Function\"");
    EXPECT_FALSE(engine.resetToBaseline());
}

TEST(Baseline, IsNotMarkedWhileAGlobalVariableExists) {
    ScriptEngine engine;
    ASSERT_EQ(engine.addText("Dim Counter\nFunction Bump()\nBump = 1\nEnd Function\n"), ScriptStatus::Success);
    EXPECT_FALSE(engine.markBaseline());
    EXPECT_FALSE(engine.resetToBaseline());
}

// The host asks for the same few procedures by name run after run; what it
// is told follows the engine's names, however it spells them and whatever
// happened to them since it last asked.
TEST_F(BaselineTest, TheHostsLookUpsFollowTheNames) {
    ASSERT_TRUE(baselineMarked);
    EXPECT_FALSE(engine.hasProcedure("Later_OnLoad"));  // no such name yet
    run("Sub Later_OnLoad() : Out.Echo \"first\" : End Sub");
    EXPECT_TRUE(engine.hasProcedure("Later_OnLoad"));
    EXPECT_TRUE(engine.hasProcedure("later_onload"));
    EXPECT_EQ(engine.callProcedure("LATER_ONLOAD"), ScriptStatus::Success);
    EXPECT_EQ(output(), "first\n");
    // Taken away by the return to the baseline, defined again by the next text.
    ASSERT_TRUE(engine.resetToBaseline());
    EXPECT_FALSE(engine.hasProcedure("Later_OnLoad"));
    EXPECT_NE(engine.callProcedure("Later_OnLoad"), ScriptStatus::Success);
    run("Sub Later_OnLoad() : Out.Echo \"second\" : End Sub");
    EXPECT_EQ(engine.callProcedure("Later_OnLoad"), ScriptStatus::Success);
    EXPECT_EQ(output(), "second\n");
    // Defined as something else than a procedure.
    ASSERT_TRUE(engine.resetToBaseline());
    run("Const Later_OnLoad = 1");
    EXPECT_FALSE(engine.hasProcedure("Later_OnLoad"));
    // After a reset every entry is gone: names asked before are looked up anew.
    engine.reset();
    addOut();
    EXPECT_FALSE(engine.hasProcedure("Later_OnLoad"));
    EXPECT_FALSE(engine.hasProcedure("Quote"));
    run("Sub Later_OnLoad() : Out.Echo \"third\" : End Sub");
    EXPECT_EQ(engine.callProcedure("Later_OnLoad"), ScriptStatus::Success);
    EXPECT_EQ(output(), "third\n");
    // More names than the engine keeps, asked in turn, each still found.
    run("Sub A1() : End Sub\nSub A2() : End Sub\nSub A3() : End Sub\nSub A4() : End Sub\nSub A5() : End Sub");
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"A1", "A2", "A3", "A4", "A5", "Later_OnLoad"}) {
            EXPECT_TRUE(engine.hasProcedure(name)) << name;
        }
    }
    EXPECT_FALSE(engine.hasProcedure("A6"));
}

// The host's template runs: a template is added, its Evaluate_OnLoad and
// Evaluate_OnUnload fired, and the engine returned to its baseline; the same
// few templates come again and again, in any order. Each run sees only what
// it defines itself, as the first run of its template did.
class TemplateRunsTest : public ScriptTest {
protected:
    TemplateRunsTest() { startOver(); }

    void startOver() {
        engine.reset();
        addOut();
        engine.addNamedItem("Evaluate", automation::makeDispatch<EchoObject>(), kNamedItemVisible | kNamedItemIsSource);
        run(kLibrary);
        baselineMarked = engine.markBaseline();
    }

    // What the run printed, then the numbers of the errors it reported.
    std::string runTemplate(const char* text) {
        const std::size_t errorsBefore = errors.size();
        run(text, true);
        engine.fireEvent("Evaluate", "OnLoad");
        engine.fireEvent("Evaluate", "OnUnload");
        const bool returned = engine.resetToBaseline();
        std::string printed = output();
        if (!returned) printed += "(no baseline)\n";
        for (std::size_t i = errorsBefore; i < errors.size(); ++i)
            printed += "error " + std::to_string(errors[i].number) + "\n";
        return printed;
    }
    bool baselineMarked = false;
};

TEST_F(TemplateRunsTest, EachRunSeesOnlyWhatItDefines) {
    ASSERT_TRUE(baselineMarked);
    // Globals written by a run; an Unload handler it alone has.
    const char* counting =
        "Dim Seen\nSub Evaluate_OnLoad()\nOut.Echo \"counting\", IsEmpty(Seen), Quote(Greeting)\nSeen = 1\nEnd Sub\n"
        "Sub Evaluate_OnUnload()\nOut.Echo \"counted\", Seen\nEnd Sub\n";
    // No Unload handler: that event runs nothing.
    const char* loadOnly = "Sub Evaluate_OnLoad()\nOut.Echo \"load only\", Err.Number, IsEmpty(Seen)\nEnd Sub\n";
    // An error that ends its Load handler; an object whose terminator runs when the run ends.
    const char* failing =
        "Class Noisy\nPrivate Sub Class_Terminate()\nOut.Echo \"terminated\"\nEnd Sub\nEnd Class\n"
        "Set Held = New Noisy\nSub Evaluate_OnLoad()\nErr.Raise 5\nEnd Sub\n"
        "Sub Evaluate_OnUnload()\nOut.Echo \"unloading\", Err.Number\nEnd Sub\n";
    // An error passed over: Err keeps it until the run ends.
    const char* resumed =
        "Sub Evaluate_OnLoad()\nOn Error Resume Next\nx = 1 / 0\nOut.Echo \"resumed\", Err.Number\nEnd Sub\n";
    // The same length, another text; the Unload name not a procedure.
    const char* one = "Const Evaluate_OnUnload = 1\nSub Evaluate_OnLoad()\nOut.Echo \"one\"\nEnd Sub\n";
    const char* two = "Const Evaluate_OnUnload = 2\nSub Evaluate_OnLoad()\nOut.Echo \"two\"\nEnd Sub\n";
    // No handler at all.
    const char* plain = "Out.Echo \"plain\", IsEmpty(Seen)\n";
    // A name that is a procedure in one template and a variable, made by
    // assigning it, in the other.
    const char* helperProcedure =
        "Sub Helper()\nOut.Echo \"helper\"\nEnd Sub\nSub Evaluate_OnLoad()\nHelper\nEnd Sub\n";
    const char* helperVariable = "Helper = 5\nSub Evaluate_OnLoad()\nOut.Echo \"variable\", Helper\nEnd Sub\n";
    enum class Before { Nothing, StartOver };
    const struct {
        const char* name;
        Before before;
        const char* text;
        const char* expected;
    } runs[] = {
        {"a template without an Unload handler first", Before::Nothing, loadOnly, "load only 0 True\n"},
        {"a template defining it", Before::Nothing, counting, "counting True [hello]\ncounted 1\n"},
        {"the same template again, its global Empty", Before::Nothing, counting, "counting True [hello]\ncounted 1\n"},
        {"the other again: no Unload handler", Before::Nothing, loadOnly, "load only 0 True\n"},
        {"an error in the Load handler", Before::Nothing, failing, "unloading 0\nterminated\nerror 5\n"},
        {"after the error", Before::Nothing, loadOnly, "load only 0 True\n"},
        {"an error passed over", Before::Nothing, resumed, "resumed 11\n"},
        {"after the error passed over", Before::Nothing, loadOnly, "load only 0 True\n"},
        {"one text", Before::Nothing, one, "one\n"},
        {"another text of the same length", Before::Nothing, two, "two\n"},
        {"the first text again", Before::Nothing, one, "one\n"},
        {"no handler", Before::Nothing, plain, "plain True\n"},
        {"handlers after none", Before::Nothing, counting, "counting True [hello]\ncounted 1\n"},
        {"a procedure", Before::Nothing, helperProcedure, "helper\n"},
        {"its name a variable", Before::Nothing, helperVariable, "variable 5\n"},
        {"the procedure again", Before::Nothing, helperProcedure, "helper\n"},
        {"the procedure once more", Before::Nothing, helperProcedure, "helper\n"},
        {"after the engine started over", Before::StartOver, counting, "counting True [hello]\ncounted 1\n"},
        {"the failing one after starting over", Before::Nothing, failing, "unloading 0\nterminated\nerror 5\n"},
        {"and the first again", Before::Nothing, loadOnly, "load only 0 True\n"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        if (r.before == Before::StartOver) {
            startOver();
            ASSERT_TRUE(baselineMarked);
        }
        EXPECT_EQ(runTemplate(r.text), r.expected);
    }
}

}  // namespace
}  // namespace qm::vbscript::testing
