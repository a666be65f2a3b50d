// An evaluator that goes hands its engine to the next one: what the next
// evaluation may not see of the earlier ones (their variables, procedures,
// objects and errors), and what makes an engine go instead of being kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "evaluation_support.h"
#include "library/global_namespace.h"
#include "nbx/meta_type_ids.h"
#include "nbx/scripts.h"
#include "objects/object_wrapper.h"
#include "opf/object_utils.h"
#include "qm/automation/conversions.h"
#include "script_test_model.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using tpx_test::object_test_model;
using tpx_test::scriptRunning;
using tpx_test::SinkScope;

constexpr std::uint32_t kReuseCreateScript = 242;

// Runs `script` in an evaluator of its own, as a nested evaluation does, and
// lets the evaluator go.
std::string evaluateInAnEvaluatorOfItsOwn(const std::string& script) {
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    std::string text = script;
    return evaluator.Evaluate(text, context, false, true);
}

// A script that leaves a global variable, a global procedure, a procedure
// named like a built-in function and an object of a class of its own behind.
const std::string kReuseLeavesEverythingBehind =
    "Dim LeftOver\nLeftOver = \"caller's\"\n"
    "Function Helper()\nHelper = \"first\"\nEnd Function\n"
    "Function Len(s)\nLen = 99\nEnd Function\n"
    "Class Kept\nEnd Class\nDim Instance\nSet Instance = New Kept\n" +
    scriptRunning("Document.Write LeftOver & Helper() & Len(\"ab\")");

TEST(EngineReuse, AnEvaluatorThatGoesLeavesItsEngineForTheNext) {
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write \"x\"")), "x");
    const std::size_t idle = TPXScriptEvaluator::idleEngines();
    EXPECT_GE(idle, 1u);
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    std::string text = scriptRunning("Document.Write QuoteStr(\"T\", True)");
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), "\"T\"");
    // It took the engine with the global namespace defined.
    EXPECT_EQ(TPXScriptEvaluator::idleEngines(), idle - 1);
    EXPECT_EQ(evaluator.globalNamespaceDefinitions(), 1u);
}

TEST(EngineReuse, TheNextEvaluationSeesNothingOfAnEarlierOne) {
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(kReuseLeavesEverythingBehind),
              "caller's"
              "first"
              "99");
    ASSERT_GE(TPXScriptEvaluator::idleEngines(), 1u);
    SinkScope sink;
    // Under Option Explicit a name that is not defined is an error.
    for (const char* name : {"LeftOver", "Instance"}) {
        EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn("Option Explicit\n" +
                                                scriptRunning(std::string("Document.Write TypeName(") + name + ")")),
                  "")
            << name;
    }
    EXPECT_EQ(sink.errors.messages.size(), 2u);
    // Len is the built-in function again, Helper and Kept are not defined.
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write Len(\"ab\")")), "2");
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(
                  scriptRunning("On Error Resume Next\nDocument.Write Helper()\nDocument.Write Err.Number")),
              "13");
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(
                  scriptRunning("On Error Resume Next\nSet k = New Kept\nDocument.Write Err.Number")),
              "506");
    // The same text again runs as it did the first time.
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(kReuseLeavesEverythingBehind),
              "caller's"
              "first"
              "99");
}

TEST(EngineReuse, AnErrorInOneEvaluationLeavesTheNextClean) {
    SinkScope sink;
    EXPECT_EQ(
        evaluateInAnEvaluatorOfItsOwn(scriptRunning("On Error Resume Next\nx = 1 / 0\nDocument.Write Err.Number")),
        "11");
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write \"before\"\nx = 1 / 0")), "before");
    EXPECT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(
                  scriptRunning("Document.Write Err.Number & \":\" & Err.Description & \":\" & Rnd")),
              evaluateInAnEvaluatorOfItsOwn(
                  scriptRunning("Document.Write Err.Number & \":\" & Err.Description & \":\" & Rnd")));
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write Err.Number")), "0");
    EXPECT_EQ(sink.errors.messages.size(), 1u);
}

TEST(EngineReuse, AnEngineWhoseGlobalNamespaceAScriptRedefinedGoes) {
    // Redefines a procedure of the global namespace.
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write Tabs(1)") +
                                            "Function Tabs(n)\nTabs = \"mine\"\nEnd Function\n"),
              "mine");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(scriptRunning("Document.Write Tabs(2)")), "\t\t");
}

// Nested evaluations: each object asked for its statement runs it in its
// wrapper's evaluator, one after the other.
TEST(EngineReuse, StatementsOfObjectsAfterOneAnotherSeeNoneOfTheOthers) {
    object_test_model m;
    opf::object* first = m.create(nbx::meta_type::table, nullptr, "First");
    opf::object* second = m.create(nbx::meta_type::table, nullptr, "Second");
    ASSERT_TRUE(m.set(first, kReuseCreateScript,
                      opf::string_property("Dim Shared\nShared = \"first's\"\n" +
                                           scriptRunning("Document.Write \"[\" & Shared & \"]\""))));
    ASSERT_TRUE(m.set(second, kReuseCreateScript,
                      opf::string_property(scriptRunning("Document.Write \"[\" & Shared & \"]\""))));
    m.commit();
    TPXScriptEvaluator evaluator;
    TPXClientContext context(first, nullptr);
    std::string outer = scriptRunning(
        "Dim Shared\nShared = \"outer's\"\n"
        "For Each t In Context.Object.Owner.ChildrenSortedByName(\"Table\")\n"
        "    Document.Write t.Name & t.CreateStatement\n"
        "Next\n"
        "Document.Write Shared");
    EXPECT_EQ(evaluator.Evaluate(outer, context, false, true), "First[first's]Second[]outer's");
}

TEST(EngineReuse, AChangedTemplateTextRunsAsChanged) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    for (const char* written : {"one", "two", "one"}) {
        ASSERT_TRUE(m.set(table, kReuseCreateScript,
                          opf::string_property(scriptRunning(std::string("Document.Write \"") + written + "\""))));
        m.commit();
        const auto wrapper = TPXObject::CreateForObject(table);
        EXPECT_EQ(qm::automation::toString(tpx_test::ask(*wrapper, "CreateStatement").value), written);
    }
}

TEST(EngineReuse, AChangedGlobalNamespaceTextIsDefinedAnew) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* script = nbx::NBXScript::findScriptByPath(&m.model(), "Scripts\\GlobalNamespace");
    ASSERT_NE(script, nullptr);
    const std::string probe =
        scriptRunning("On Error Resume Next\nDocument.Write Greeting()\nIf Err.Number <> 0 Then Document.Write \"-\"");
    for (const auto& [own, expected] : {std::pair{"Function Greeting()\nGreeting = \"old\"\nEnd Function\n", "old"},
                                        std::pair{"Function Greeting()\nGreeting = \"new\"\nEnd Function\n", "new"},
                                        std::pair{"Function Other()\nEnd Function\n", "-"}}) {
        ASSERT_TRUE(m.set(script, 339, opf::string_property(own)));
        m.commit();
        TPXScriptEvaluator evaluator;
        TPXClientContext context(table, nullptr);
        std::string text = probe;
        EXPECT_EQ(evaluator.Evaluate(text, context, false, true), expected);
    }
    // The library's text, in an engine that held the model's.
    TPXClientContext without;
    EXPECT_EQ(evaluateInAnEvaluatorOfItsOwn(probe), "-");
}

// A text run shared is known again by its address while an engine holds it:
// texts of the same length made one after another (each let go before the
// next is made, as a kept template is when the model changes) each run as
// themselves, in the same engine and in the next evaluator's, and a shared
// text run again runs as before.
TEST(EngineReuse, ASharedTextRunsAsItselfWhereverItLies) {
    const std::shared_ptr<const std::string> kept =
        std::make_shared<const std::string>(scriptRunning("Document.Write \"kept\""));
    for (int round = 0; round < 3; ++round) {
        TPXScriptEvaluator evaluator;
        for (const char* letter : {"A", "B", "C", "D"}) {
            std::shared_ptr<const std::string> text =
                std::make_shared<const std::string>(scriptRunning(std::string("Document.Write \"") + letter + "\""));
            TPXClientContext first;
            EXPECT_EQ(evaluator.Evaluate(text, first, true), letter) << round;
            text.reset();
            TPXClientContext second;
            EXPECT_EQ(evaluator.Evaluate(kept, second, true), "kept") << round << letter;
        }
    }
}

}  // namespace
}  // namespace tpx
