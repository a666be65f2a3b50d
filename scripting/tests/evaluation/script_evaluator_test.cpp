// One evaluation: plain text, scripts and templates, their output, the
// errors with their position and marker line, the sink they go to, the
// rollback of a transaction a script leaves open, nested runs, the
// global-namespace script defined once per evaluator, and the bounds of a run.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evaluation_support.h"
#include "library/global_namespace.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model_hold.h"
#include "opf/notifier.h"
#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch_object.h"
#include "qm/vbscript/program_cache.h"
#include "script_test_model.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using tpx_test::object_test_model;
using tpx_test::scriptRunning;
using tpx_test::SinkScope;

std::string evaluate(TPXScriptEvaluator& evaluator, std::string text, TPXClientContext& context, bool translate = false,
                     bool load = true) {
    return evaluator.Evaluate(text, context, translate, load);
}

TEST(ScriptEvaluation, EmptyTextFails) {
    TPXScriptEvaluator evaluator;
    std::string empty;
    EXPECT_FALSE(evaluator.Evaluate(empty, true));
    TPXClientContext context;
    EXPECT_EQ(evaluate(evaluator, "", context), "");
}

TEST(ScriptEvaluation, PlainTextIsItsOwnOutput) {
    TPXScriptEvaluator evaluator;
    for (bool load : {true, false}) {
        TPXClientContext context;
        EXPECT_EQ(evaluate(evaluator, "CREATE TABLE T (C INT);", context, false, load), "CREATE TABLE T (C INT);");
    }
    // Underscores anywhere, and the marker cut short at either end, are text.
    for (const char* text :
         {"_", "a_b", "_OnLoad()", "Evaluate_OnLoad(", "x_Evaluate_OnLoad", "Evaluate_", "valuate_OnLoad()"}) {
        TPXClientContext context;
        EXPECT_EQ(evaluate(evaluator, text, context), text);
    }
    // With the translate flag, a text without a template is answered as it is.
    TPXClientContext context;
    EXPECT_EQ(evaluate(evaluator, "no template here", context, true), "no template here");
    EXPECT_EQ(evaluate(evaluator, "a <% never closed", context, true), "a <% never closed");
}

TEST(ScriptEvaluation, BlankTextToLoadFails) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    std::string blank = " \r\n  \n";
    EXPECT_FALSE(evaluator.Evaluate(blank, true));
    EXPECT_EQ(evaluate(evaluator, " \r\n", context), "");
    EXPECT_TRUE(sink.errors.messages.empty());
}

TEST(ScriptEvaluation, RunsAScriptAndAnswersWhatItWrote) {
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    EXPECT_EQ(
        evaluate(evaluator, scriptRunning("Document.Write \"a\"\nDocument.WriteLine \"b\"\nDocument.Write 3"), context),
        "ab\r\n3");
    // The marker is found in any letter case, after other underscores too.
    EXPECT_EQ(evaluate(evaluator,
                       "sub evaluate_onload()\nCreateObject(\"TPX.ScriptContext\").ScriptDocument.Write \"x\"\nend sub",
                       context),
              "ab\r\n3x");
    EXPECT_EQ(
        evaluate(
            evaluator,
            "' a_b\nSub EVALUATE_ONLOAD()\nCreateObject(\"TPX.ScriptContext\").ScriptDocument.Write \"y\"\nEnd Sub",
            context),
        "ab\r\n3xy");
}

// A shared text found to hold the marker is known by its address when it
// comes again: more texts than are kept, run in turn, each several times,
// with plain texts among them (never kept) and the marker in another case,
// each answer what the text itself says.
TEST(ScriptEvaluation, SharedTextsRunAgainAnswerWhatEachSays) {
    struct Case {
        std::shared_ptr<const std::string> text;
        std::string written;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        if (i % 4 == 3) {
            const std::string plain = "plain text " + n + " with an_underscore";
            cases.push_back({std::make_shared<const std::string>(plain), plain});
        } else {
            const char* entry = i % 2 == 0 ? "Sub Evaluate_OnLoad()" : "sub EVALUATE_onload()";
            cases.push_back(
                {std::make_shared<const std::string>(
                     std::string(entry) + "\nCreateObject(\"TPX.ScriptContext\").ScriptDocument.Write \"run " + n +
                     "\"\nEnd Sub"),
                 "run " + n});
        }
    }
    TPXScriptEvaluator evaluator;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            TPXClientContext context;
            EXPECT_EQ(evaluator.Evaluate(c.text, context, true), c.written) << *c.text;
        }
    }
}

TEST(ScriptEvaluation, RunsATemplateWithTheContextItWasGiven) {
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    context.setCurrentPage(3);
    context.setTotalPages(7);
    context.setFileName("model.nbx");
    EXPECT_EQ(evaluate(evaluator, "<%FileName%>: page <%CurrentPage%>/<%TotalPages%>", context, true),
              "model.nbx: page 3/7");
}

TEST(ScriptEvaluation, TemplateKeepsLineEndsAndRunsCodeBlocks) {
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    EXPECT_EQ(evaluate(evaluator, "a\r\nb\n<%-X = 1%><%-If X = 1 Then%>yes<%-End If%><%-If X = 2 Then%>no<%-End If%>",
                       context, true),
              "a\r\nb\nyes");
}

TEST(ScriptEvaluation, WithoutLoadRunsTheScriptLoadedLast) {
    TPXScriptEvaluator evaluator;
    TPXClientContext first;
    EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write Context.FileName"), first), "");
    TPXClientContext second;
    second.setFileName("second");
    EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write \"ignored\""), second, false, false), "second");
}

TEST(ScriptErrors, MarkerLinePointsAtTheCharacter) {
    EXPECT_EQ(TPXScriptErrorHandler::MarkerLine(1), "v");
    EXPECT_EQ(TPXScriptErrorHandler::MarkerLine(4), "---v");
    EXPECT_EQ(TPXScriptErrorHandler::MarkerLine(254), std::string(253, '-') + "v");
    EXPECT_EQ(TPXScriptErrorHandler::MarkerLine(0), "");
    EXPECT_EQ(TPXScriptErrorHandler::MarkerLine(255), "");
}

TEST(ScriptErrors, MessageHasItsFixedFormatAndLength) {
    ScriptErrorDetails details;
    details.source = "VBScript runtime error";
    details.line = 7;
    details.character = 3;
    details.code = 13;
    details.description = "Type mismatch";
    details.sourceLine = "x = \"a\" * 2";
    EXPECT_EQ(TPXScriptErrorHandler::FormatMessage(details),
              "Source: 'VBScript runtime error'\r\nLine: 7\r\nChar: 3\r\nError: 13 'Type mismatch'\r\n--v\r\n"
              "x = \"a\" * 2");
    details.sourceLine = std::string(5000, 'x');
    EXPECT_EQ(TPXScriptErrorHandler::FormatMessage(details).size(), 1023u);
}

TEST(ScriptErrors, ASyntaxErrorFailsTheRunAndReachesTheSink) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    EXPECT_EQ(evaluate(evaluator, "Sub Evaluate_OnLoad()\n  If x Then\nEnd Sub\n", context), "");
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_EQ(sink.errors.messages[0].rfind("Source: 'VBScript compilation error'\r\nLine: 3\r\n", 0), 0u)
        << sink.errors.messages[0];
}

TEST(ScriptErrors, ARuntimeErrorKeepsTheOutputWrittenBeforeIt) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    // The template's five header lines come first: the failing statement is on line 6.
    EXPECT_EQ(evaluate(evaluator, "before <%=1 / 0%> after", context, true), "before ");
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_EQ(sink.errors.messages[0],
              "Source: 'VBScript runtime error'\r\nLine: 7\r\nChar: 1\r\nError: 11 'Division by zero'\r\nv\r\n"
              "Document.Write(1 / 0)");
}

TEST(ScriptErrors, LinesOfTheGlobalNamespaceCountAfterTheScript) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    // QuoteStrE asks its context for the options: Nothing there fails
    // inside the global-namespace script.
    const std::string script = scriptRunning("Document.Write QuoteStrE(\"T\", Nothing)");
    EXPECT_EQ(evaluate(evaluator, script, context), "");
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    const std::string& globalNamespace = libraryGlobalNamespaceText();
    const std::size_t loop = globalNamespace.find("    QuoteStrE = QuoteStr(");
    ASSERT_NE(loop, std::string::npos);
    const auto lineInGlobalNamespace = std::count(globalNamespace.begin(), globalNamespace.begin() + loop, '\n') + 1;
    const auto scriptLineBreaks = std::count(script.begin(), script.end(), '\n');
    const std::string expectedLine = "Line: " + std::to_string(scriptLineBreaks + 3 + lineInGlobalNamespace) + "\r\n";
    EXPECT_NE(sink.errors.messages[0].find(expectedLine), std::string::npos) << sink.errors.messages[0];
}

TEST(ScriptErrors, WithoutASinkTheyGoToTheMessageBoxHandler) {
    std::vector<std::string> shown;
    nbx::NBXException::setExceptionHandler(
        nbx::NBXException::MessageBox, [&shown](nbx::NBXException::exception_data& data) {
            shown.push_back(dynamic_cast<nbx::NBXException::NBXMessageBoxException&>(data).text());
            return 0;
        });
    {
        TPXScriptEvaluator evaluator;
        TPXClientContext context;
        EXPECT_EQ(evaluate(evaluator, "<%=Nonsense(%>", context, true), "");
    }
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Source: 'VBScript compilation error'", 0), 0u);
}

// The mended fault: an evaluator that goes leaves the sink of the run around
// it in place, instead of sending the outer run's later errors nowhere.
TEST(ScriptErrors, AnEvaluatorThatGoesRestoresTheSinkOfTheRunAroundIt) {
    tpx_test::RecordingErrors outer;
    tpx_test::RecordingErrors inner;
    TPXScriptEvaluator::SetErrorOutput(&outer);
    TPXScriptEvaluator generation;
    {
        TPXScriptEvaluator::SetErrorOutput(&inner);
        TPXScriptEvaluator nested;
        TPXClientContext context;
        EXPECT_EQ(evaluate(nested, "<%=1/0%>", context, true), "");
    }
    TPXClientContext context;
    EXPECT_EQ(evaluate(generation, "<%=1/0%>", context, true), "");
    TPXScriptEvaluator::SetErrorOutput(nullptr);
    EXPECT_EQ(inner.messages.size(), 1u);
    EXPECT_EQ(outer.messages.size(), 1u);
}

// A host class that opens a transaction and leaves it open, as a script
// calling BeginTransaction without EndTransaction does.
class TransactionOpener final : public qm::automation::DispatchObject {
public:
    TransactionOpener() : DispatchObject(description()) {}
    static const qm::automation::ClassDescription& description() {
        static const qm::automation::ClassDescription members =
            qm::automation::ClassBuilder<TransactionOpener>("TransactionOpener")
                .method("Open", qm::automation::Arity(0),
                        [](TransactionOpener&, qm::automation::Arguments) {
                            opf::model* model =
                                opf::framework::instance().find_model(TPXClientContext::currentContext->ModelId());
                            model->begin_transaction("Left open");
                            (void)opf::framework::instance().create_object(nbx::meta_type::table, model->as_object());
                            return qm::automation::Variant();
                        })
                .build();
        return members;
    }
};

TEST(ScriptEvaluation, ATransactionLeftOpenIsRolledBackAndTheRunAnswersNothing) {
    qm::automation::ClassRegistry::global().registerClass(
        "TPXTest.TransactionOpener", 1, [] { return qm::automation::DispatchPtr(new TransactionOpener()); },
        qm::automation::ClassAccess::everyScript);
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    const std::size_t tables = m.root()->num_children_of_type(nbx::meta_type::table);
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    EXPECT_EQ(
        evaluate(evaluator, scriptRunning("Document.Write \"x\"\nCreateObject(\"TPXTest.TransactionOpener\").Open"),
                 context),
        "");
    EXPECT_TRUE(evaluator.lastRunRolledBack());
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(m.root()->num_children_of_type(nbx::meta_type::table), tables);

    // A run inside the caller's own transaction leaves it to the caller.
    m.begin();
    TPXClientContext inside(table, nullptr);
    EXPECT_EQ(evaluate(evaluator,
                       scriptRunning("Document.Write \"x\"\nCreateObject(\"TPXTest.TransactionOpener\").Open"), inside),
              "x");
    EXPECT_FALSE(evaluator.lastRunRolledBack());
    EXPECT_TRUE(m.model().in_transaction());
    qm::automation::ClassRegistry::global().unregisterClass("TPXTest.TransactionOpener");
}

// A host class that closes the model of the run in progress, as a close
// reaching the framework while a script runs would.
class ModelCloser final : public qm::automation::DispatchObject {
public:
    ModelCloser() : DispatchObject(description()) {}
    static const qm::automation::ClassDescription& description() {
        static const qm::automation::ClassDescription members =
            qm::automation::ClassBuilder<ModelCloser>("ModelCloser")
                .method("Close", qm::automation::Arity(0),
                        [](ModelCloser&, qm::automation::Arguments) {
                            opf::model* model =
                                opf::framework::instance().find_model(TPXClientContext::currentContext->ModelId());
                            return qm::automation::Variant::ofBoolean(
                                model != nullptr && opf::framework::instance().delete_object(model->as_object()));
                        })
                .build();
        return members;
    }
};

// The model a script works on stays open and whole while the script runs,
// in a nested run too; it closes once the runs are over.
TEST(ScriptEvaluation, TheModelOfARunIsNotClosedUnderIt) {
    qm::automation::ClassRegistry::global().registerClass(
        "TPXTest.ModelCloser", 1, [] { return qm::automation::DispatchPtr(new ModelCloser()); },
        qm::automation::ClassAccess::everyScript);
    const opf::user_notifier previous = opf::set_user_notifier([](const std::string&) {});
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    const std::string closeAndRead =
        "Document.Write CreateObject(\"TPXTest.ModelCloser\").Close() & \" \" & Context.Object.Name";
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    EXPECT_EQ(evaluate(evaluator, scriptRunning(closeAndRead), context), "False T");
    // A run nested in another: the object's statement from its own Create Script.
    constexpr std::uint32_t createScript = 242;
    m.begin();
    ASSERT_TRUE(
        m.set(table, createScript,
              opf::string_property(scriptRunning("Document.Write CreateObject(\"TPXTest.ModelCloser\").Close()"))));
    m.commit();
    TPXClientContext outer(table, nullptr);
    EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write Context.Object.CreateStatement"), outer), "False");
    EXPECT_NE(opf::framework::instance().find_model(m.model().model_id()), nullptr);
    EXPECT_FALSE(opf::model_held_open(m.model()));
    opf::set_user_notifier(previous);
    qm::automation::ClassRegistry::global().unregisterClass("TPXTest.ModelCloser");
}

TEST(ScriptEvaluation, TheCurrentContextIsTheRunsAndTheOuterOneAfterIt) {
    TPXClientContext outer;
    TPXClientContext::currentContext = &outer;
    {
        TPXScriptEvaluator evaluator;
        TPXClientContext context;
        std::string script = scriptRunning("Document.Write \"inner\"");
        EXPECT_EQ(evaluator.Evaluate(script, context, false, true), "inner");
        // A failing run restores it as well.
        std::string broken = "Sub Evaluate_OnLoad()\nIf\nEnd Sub";
        SinkScope sink;
        EXPECT_EQ(evaluator.Evaluate(broken, context, false, true), "");
    }
    EXPECT_EQ(TPXClientContext::currentContext, &outer);
    EXPECT_STREQ(outer.OutputValue(), "");
    TPXClientContext::currentContext = nullptr;
}

TEST(ScriptEvaluation, NestedRunsWriteToTheirOwnOutputAndTheOuterGoesOn) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, 242, opf::string_property(scriptRunning("Document.Write \"inner\""))));
    m.commit();
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    EXPECT_EQ(
        evaluate(evaluator, "a<%=CurrentObject.CreateStatement%>b<%=CurrentObject.CreateStatement%>c", context, true),
        "ainnerbinnerc");
    EXPECT_EQ(TPXClientContext::currentContext, nullptr);
}

TEST(ScriptEvaluation, EndlessNestingStopsWithAnError) {
    SinkScope sink;
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, 242,
                      opf::string_property(scriptRunning("Document.Write \"x\" & Context.Object.CreateStatement"))));
    m.commit();
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    const std::string output = evaluate(evaluator, "<%=CurrentObject.CreateStatement%>", context, true);
    EXPECT_EQ(output, std::string(31, 'x'));
    ASSERT_FALSE(sink.errors.messages.empty());
    EXPECT_NE(sink.errors.messages[0].find("nest more than 32 deep"), std::string::npos) << sink.errors.messages[0];
}

TEST(GlobalNamespaceScript, IsDefinedOncePerEvaluatorAndParsedOncePerProcess) {
    TPXScriptEvaluator evaluator;
    const std::string script = scriptRunning("Document.Write QuoteStr(\"T\", True) & Tabs(2)");
    TPXClientContext first;
    EXPECT_EQ(evaluate(evaluator, script, first), "\"T\"\t\t");
    const std::uint64_t parsed = qm::vbscript::ProgramCache::parseCount();
    for (int i = 0; i < 5; ++i) {
        TPXClientContext again;
        EXPECT_EQ(evaluate(evaluator, script, again), "\"T\"\t\t");
    }
    EXPECT_EQ(evaluator.globalNamespaceDefinitions(), 1u);
    EXPECT_EQ(qm::vbscript::ProgramCache::parseCount(), parsed);
    // Another evaluator defines it once too, without parsing it again.
    TPXScriptEvaluator other;
    TPXClientContext context;
    EXPECT_EQ(evaluate(other, script, context), "\"T\"\t\t");
    EXPECT_EQ(other.globalNamespaceDefinitions(), 1u);
    EXPECT_EQ(qm::vbscript::ProgramCache::parseCount(), parsed);
}

TEST(GlobalNamespaceScript, AScriptThatRedefinesOneOfItsProceduresDoesNotChangeItForTheNext) {
    TPXScriptEvaluator evaluator;
    TPXClientContext first;
    EXPECT_EQ(
        evaluate(evaluator,
                 scriptRunning("Document.Write Tabs(1)") + "Function Tabs(n)\nTabs = \"mine\"\nEnd Function\n", first),
        "mine");
    TPXClientContext second;
    EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write Tabs(2)"), second), "\t\t");
    EXPECT_EQ(evaluator.globalNamespaceDefinitions(), 2u);
}

TEST(ScriptRunLimits, ARunawayScriptStopsAtItsTimeLimit) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    evaluator.SetRunLimits({std::chrono::milliseconds(50), 64});
    TPXClientContext context;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write \"a\"\nOn Error Resume Next\nDo : Loop"), context),
              "a");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_NE(sink.errors.messages[0].find("ran longer than its time limit"), std::string::npos);
}

// The host's preference for the tests below; no answer means none is set.
std::optional<int> hostTimeLimitAnswer;
int answerHostTimeLimit(const char* section, const char* key, int defaultValue) {
    if (hostTimeLimitAnswer && std::string(section) == "Settings" && std::string(key) == "ScriptTimeLimit")
        return *hostTimeLimitAnswer;
    return defaultValue;
}
struct HostTimeLimitScope {
    explicit HostTimeLimitScope(std::optional<int> seconds) {
        hostTimeLimitAnswer = seconds;
        nbx::NBXModel::setGetIntPrefCallback(answerHostTimeLimit);
    }
    ~HostTimeLimitScope() {
        nbx::NBXModel::setGetIntPrefCallback(nullptr);
        hostTimeLimitAnswer.reset();
    }
};

TEST(ScriptRunLimits, TheHostSettingIsInSecondsWithADefaultAndADayAtMost) {
    const struct {
        std::optional<int> setting;
        std::chrono::seconds limit;
    } rows[] = {
        {std::nullopt, std::chrono::seconds(60)}, {0, std::chrono::seconds(60)},
        {-5, std::chrono::seconds(60)},           {1, std::chrono::seconds(1)},
        {600, std::chrono::seconds(600)},         {100000000, std::chrono::hours(24)},
    };
    for (const auto& row : rows) {
        const HostTimeLimitScope host(row.setting);
        EXPECT_EQ(hostScriptTimeLimit(), row.limit) << row.setting.value_or(-999);
    }
}

// An evaluator nobody gave a time limit still stops a runaway script: at the
// host's setting. The error names the script the context runs, when it has
// a name.
TEST(ScriptRunLimits, ARunWithoutALimitOfItsOwnStopsAtTheHostSetting) {
    const HostTimeLimitScope host(1);
    for (const char* name : {"", "Create Script"}) {
        SinkScope sink;
        TPXScriptEvaluator evaluator;
        TPXClientContext context;
        context.setScriptName(name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(evaluate(evaluator, scriptRunning("Document.Write \"a\"\nDo : Loop"), context), "a");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        ASSERT_EQ(sink.errors.messages.size(), 1u);
        const std::string expected = std::string("'The script ran longer than its time limit") +
                                     (*name != '\0' ? std::string(" (") + name + ")'" : std::string("'"));
        EXPECT_NE(sink.errors.messages[0].find(expected), std::string::npos) << sink.errors.messages[0];
    }
}

TEST(ScriptRunLimits, CallDepthIsBounded) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    evaluator.SetRunLimits({std::nullopt, 20});
    TPXClientContext context;
    evaluate(evaluator, scriptRunning("Down 0\nEnd Sub\nSub Down(n)\nDown n + 1"), context);
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_NE(sink.errors.messages[0].find("Error: 28 'Out of stack space'"), std::string::npos);
}

TEST(ScriptContextLifetime, AContextKeptPastItsRunAnswersNothing) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    {
        TPXClientContext first;
        first.setFileName("first");
        EXPECT_EQ(evaluate(evaluator, "Dim Kept\n" + scriptRunning("Set Kept = Context\nDocument.Write Kept.FileName"),
                           first),
                  "first");
    }
    TPXClientContext second;
    second.setFileName("second");
    EXPECT_EQ(
        evaluate(evaluator, scriptRunning("Document.Write \"[\" & Kept.FileName & \"]\" & Context.FileName"), second),
        "[]second");
    EXPECT_TRUE(sink.errors.messages.empty());
}

}  // namespace
}  // namespace tpx
