// The host interface as the script engine library uses it: named items and
// their events, texts added to one engine, calling procedures, templates run
// against an object model, and the release of every object.

#include <gtest/gtest.h>

#include "evaluator_support.h"
#include "model_host.h"

namespace qm::vbscript::testing {
namespace {

using automation::Variant;

constexpr const char* kGlobalNamespace =
    "Function QuoteName(name)\n"
    "    QuoteName = \"[\" & name & \"]\"\n"
    "End Function\n";

constexpr const char* kCreateTable =
    "Sub Evaluate_OnLoad()\n"
    "    Dim column, first\n"
    "    Document.Write \"CREATE TABLE \" & QuoteName(CurrentObject.Name) & \" (\"\n"
    "    first = True\n"
    "    For Each column In CurrentObject.Columns\n"
    "        If Not first Then Document.Write \",\"\n"
    "        first = False\n"
    "        Document.Write QuoteName(column.Name) & \" \" & column.DataType\n"
    "        If column.Length > 0 Then Document.Write \"(\" & column.Length & \")\"\n"
    "        If Not column.Nullable Then Document.Write \" NOT NULL\"\n"
    "    Next\n"
    "    Document.Write \");\"\n"
    "End Sub\n";

TEST(TemplateHostTest, WritesDdlForEachObject) {
    const std::int64_t baseline = liveModelObjects();
    {
        const automation::DispatchPtr model = makeModel("Shop", sampleTables(2, 3));
        TemplateHost host(kGlobalNamespace);
        std::string ddl;
        const auto tables = tablesOf(model);
        ASSERT_EQ(host.run(tables[0], kCreateTable, ddl), ScriptStatus::Success);
        EXPECT_EQ(ddl, "CREATE TABLE [Table1] ([Column1] INTEGER NOT NULL,[Column2] VARCHAR(20),[Column3] DECIMAL);");
        ASSERT_EQ(host.run(tables[1], kCreateTable, ddl), ScriptStatus::Success);
        EXPECT_EQ(ddl.substr(0, 20), "CREATE TABLE [Table2");
        EXPECT_TRUE(host.errors().empty());
    }
    EXPECT_EQ(liveModelObjects(), baseline);
}

TEST(TemplateHostTest, RuntimeErrorInTemplateKeepsEarlierOutput) {
    const automation::DispatchPtr model = makeModel("Shop", sampleTables(1, 1));
    TemplateHost host(kGlobalNamespace);
    std::string ddl;
    const ScriptStatus status = host.run(tablesOf(model)[0],
                                         "Sub Evaluate_OnLoad()\n"
                                         "    Document.Write \"start\"\n"
                                         "    Document.Write CurrentObject.NoSuchProperty\n"
                                         "End Sub\n",
                                         ddl);
    EXPECT_EQ(status, ScriptStatus::RuntimeError);
    EXPECT_EQ(ddl, "start");
    ASSERT_EQ(host.errors().size(), 1u);
    EXPECT_EQ(host.errors()[0].number, 438);
    EXPECT_EQ(host.errors()[0].line, 3u);
}

class EventTest : public ScriptTest {
protected:
    EventTest() {
        engine.addNamedItem("Evaluate", automation::makeDispatch<EchoObject>(), kNamedItemVisible | kNamedItemIsSource);
        engine.addNamedItem("Quiet", automation::makeDispatch<EchoObject>(), kNamedItemVisible);
    }
    std::string fire(std::string_view item, std::string_view event) {
        const std::size_t mark = output().size();
        EXPECT_EQ(engine.fireEvent(item, event), ScriptStatus::Success);
        return output().substr(mark);
    }
};

TEST_F(EventTest, EventsRunTheirHandlers) {
    run("Sub Evaluate_OnLoad() : Out.Echo \"load\" : End Sub\nSub Evaluate_OnUnload() : Out.Echo \"unload\" : End Sub");
    EXPECT_EQ(fire("Evaluate", "OnLoad"), "load\n");
    EXPECT_EQ(fire("evaluate", "onunload"), "unload\n");
}

TEST_F(EventTest, MissingHandlerOrNonSourceItemRunsNothing) {
    run("Sub Quiet_OnLoad() : Out.Echo \"quiet\" : End Sub");
    EXPECT_EQ(fire("Evaluate", "OnLoad"), "");
    EXPECT_EQ(fire("Quiet", "OnLoad"), "");
    EXPECT_EQ(fire("Nobody", "OnLoad"), "");
}

TEST_F(EventTest, TextAddedLastDefinesTheHandler) {
    run("Sub Evaluate_OnLoad() : Out.Echo \"first\" : End Sub");
    run("Sub Evaluate_OnLoad() : Out.Echo \"second\" : End Sub");
    EXPECT_EQ(fire("Evaluate", "OnLoad"), "second\n");
}

TEST_F(EventTest, HandlerErrorIsReportedWithItsPosition) {
    run("Sub Evaluate_OnLoad()\n  x = nothingHere.Name\nEnd Sub");
    EXPECT_EQ(engine.fireEvent("Evaluate", "OnLoad"), ScriptStatus::RuntimeError);
    EXPECT_EQ(lastError().number, 424);
    EXPECT_EQ(lastError().line, 2u);
    EXPECT_EQ(lastError().column, 3u);
}

TEST_F(ScriptTest, TextsShareTheGlobalNamespace) {
    run("Dim counter\ncounter = 10\nFunction Bump() : counter = counter + 1 : Bump = counter : End Function");
    run("Dim counter\nOut.Echo Bump()");
    EXPECT_EQ(output(), "11\n");
}

TEST_F(ScriptTest, CallProcedureByName) {
    run("Function Join3(a, b, c) : Join3 = a & b & c : End Function\nSub Nothing1() : End Sub");
    const Variant arguments[] = {Variant::ofString("a"), Variant::ofLong(1), Variant::ofBoolean(true)};
    Variant result;
    ASSERT_EQ(engine.callProcedure("join3", arguments, &result), ScriptStatus::Success);
    EXPECT_EQ(automation::toString(result), "a1True");
    EXPECT_EQ(engine.callProcedure("Missing"), ScriptStatus::RuntimeError);
    EXPECT_EQ(lastError().number, 35);
    EXPECT_EQ(engine.callProcedure("Join3", {}), ScriptStatus::RuntimeError);
    EXPECT_EQ(lastError().number, 450);
}

TEST_F(ScriptTest, ByRefArgumentFromHostReceivesTheValue) {
    run("Sub Fill(target) : target = \"filled\" : End Sub");
    Variant slot;
    const Variant arguments[] = {Variant::referenceTo(slot)};
    ASSERT_EQ(engine.callProcedure("Fill", arguments), ScriptStatus::Success);
    EXPECT_EQ(automation::toString(slot), "filled");
}

TEST_F(ScriptTest, GetRefGivesTheHostACallableObject) {
    run("Function Shout(s) : Shout = UCase(s) & \"!\" : End Function\nSet handler = GetRef(\"Shout\")");
    Variant handler;
    ASSERT_EQ(engine.evaluate("handler", handler), ScriptStatus::Success);
    const Variant argument = Variant::ofString("hi");
    const Variant result = automation::invokeMember(automation::requireObject(handler), automation::kDispIdValue,
                                                    automation::InvokeFlags::Method, {&argument, 1});
    EXPECT_EQ(automation::toString(result), "HI!");
}

TEST_F(ScriptTest, MessageBoxHookAnswersForTheUser) {
    std::string prompt;
    engine.runtimeContext().messageBox = [&prompt](const runtime::MessageBoxRequest& request) {
        prompt = request.prompt;
        return 7;  // vbNo
    };
    EXPECT_EQ(run("Out.Echo MsgBox(\"Drop it?\", vbYesNo)"), "7\n");
    EXPECT_EQ(prompt, "Drop it?");
    EXPECT_EQ(run("Out.Echo InputBox(\"Name?\", \"Title\", \"default\")"), "default\n");
}

TEST_F(ScriptTest, ScriptsReachNoFileSystemOrShell) {
    for (const char* progId : {"Scripting.FileSystemObject", "WScript.Shell", "ADODB.Stream", "MSXML2.XMLHTTP"}) {
        run(std::string("Set o = CreateObject(\"") + progId + "\")", true);
        EXPECT_EQ(lastError().number, 429) << progId;
    }
}

TEST_F(ScriptTest, CloseReleasesEverythingAndRefusesMoreWork) {
    const std::int64_t baseline = liveModelObjects();
    engine.addNamedItem("Model", makeModel("M", sampleTables(3, 2)), kNamedItemVisible);
    run("Set t = Model.Tables(1)\nSet c = t.Columns");
    EXPECT_GT(liveModelObjects(), baseline);
    engine.close();
    EXPECT_EQ(liveModelObjects(), baseline);
    EXPECT_EQ(engine.addText("x = 1"), ScriptStatus::RuntimeError);
}

TEST_F(ScriptTest, HostCollectionsInForEach) {
    engine.addNamedItem("Model", makeModel("M", sampleTables(2, 2)), kNamedItemVisible);
    EXPECT_EQ(
        run("For Each t In Model.Tables\n For Each c In t.Columns\n  Out.Echo t.Name & \".\" & c.Name\n Next\nNext\n"
            "Out.Echo Model.Tables.Count, Model.Tables(2).Properties(\"Comment\")"),
        "Table1.Column1\nTable1.Column2\nTable2.Column1\nTable2.Column2\n2 Table number 2\n");
}

}  // namespace
}  // namespace qm::vbscript::testing

namespace qm::vbscript::testing {
namespace {

TEST_F(ScriptTest, EvaluateReportsSyntaxErrorsOfTheExpression) {
    automation::Variant result;
    EXPECT_EQ(engine.evaluate("1 +", result), ScriptStatus::SyntaxError);
    EXPECT_EQ(lastError().kind, ScriptErrorKind::Syntax);
    EXPECT_EQ(lastError().number, 1023);
    EXPECT_EQ(lastError().column, 4u);
    EXPECT_EQ(lastError().sourceLine, "1 +");
    EXPECT_EQ(engine.evaluate("1 : x = 2", result), ScriptStatus::SyntaxError);
    EXPECT_EQ(lastError().number, 1025);
}

}  // namespace
}  // namespace qm::vbscript::testing
