// The engine behind the domain library: evaluated texts on a read, with the
// bounds and the sandbox of untrusted runs; the property-conversion script;
// and the C entry points.

#include <gtest/gtest.h>

#include <string>

#include "evaluation_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "script_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

using tpx_test::kind_model;
using tpx_test::object_test_model;
using tpx_test::scriptRunning;

constexpr std::uint32_t kOracle11g = 62;
constexpr std::uint32_t kCreateScript = 242;
constexpr std::uint32_t kConvertProperty = 295;
constexpr std::uint32_t kRtfDefinition = 652;

class InstalledEngine : public ::testing::Test {
protected:
    void SetUp() override { installDomainScriptEvaluation(); }
    void TearDown() override { uninstallDomainScriptEvaluation(); }
};

TEST_F(InstalledEngine, RunsAStandAloneScriptForTheDomain) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    nbx::NBXScriptEvaluator* engine = nbx::scriptEvaluator();
    ASSERT_NE(engine, nullptr);
    std::string result;
    std::string error;
    EXPECT_TRUE(
        engine->evaluateStandAloneScript(table, scriptRunning("Document.Write \"body\""), false, {}, result, error));
    EXPECT_EQ(result, "body");
    EXPECT_TRUE(engine->evaluateStandAloneScript(table, "<%=2 * 21%>", true, {}, result, error));
    EXPECT_EQ(result, "42");
    EXPECT_TRUE(engine->evaluateStandAloneScript(table, "BEGIN NULL; END;", true, {}, result, error));
    EXPECT_EQ(result, "BEGIN NULL; END;");
    EXPECT_FALSE(engine->evaluateStandAloneScript(table, "", false, {}, result, error));
    EXPECT_FALSE(error.empty());
}

// Untrusted runs: no file, shell, process or network object; bounded time
// and call depth; each failure comes back as the reason, and the program goes on.
TEST_F(InstalledEngine, AnUntrustedRunFailsWithTheReason) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    nbx::NBXScriptEvaluator* engine = nbx::scriptEvaluator();
    const nbx::NBXScriptRunLimits tight{std::chrono::milliseconds(100), 16};
    const struct {
        const char* body;
        const char* reason;
    } refused[] = {
        {"Set F = CreateObject(\"Scripting.FileSystemObject\")", "Error: 429"},
        {"Set S = CreateObject(\"WScript.Shell\")", "Error: 429"},
        {"Do : Loop", "time limit"},
        {"Down 0\nEnd Sub\nSub Down(n)\nDown n + 1", "Error: 28"},
        {"x = 1 / 0", "Error: 11"},
    };
    for (const auto& c : refused) {
        std::string result = "stale";
        std::string error;
        EXPECT_FALSE(engine->evaluateStandAloneScript(table, scriptRunning(c.body), false, tight, result, error))
            << c.body;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << ": " << error;
        EXPECT_EQ(result, "");
    }
    std::string result;
    std::string error;
    EXPECT_TRUE(engine->evaluateStandAloneScript(table,
                                                 scriptRunning("Set D = CreateObject(\"Scripting.Dictionary\")\n"
                                                               "D.Add \"k\", \"v\"\nDocument.Write D(\"k\")"),
                                                 false, tight, result, error))
        << error;
    EXPECT_EQ(result, "v");
}

// A run's errors go to its caller, not to the sink of a generation around it.
TEST_F(InstalledEngine, ErrorsOfADomainRunDoNotReachTheSinkAroundIt) {
    tpx_test::SinkScope sink;
    TPXScriptEvaluator generation;
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    std::string result;
    std::string error;
    EXPECT_FALSE(
        nbx::scriptEvaluator()->evaluateStandAloneScript(table, scriptRunning("x = 1 / 0"), false, {}, result, error));
    EXPECT_TRUE(sink.errors.messages.empty());
    TPXClientContext context;
    std::string broken = "<%=1/0%>";
    generation.Evaluate(broken, context, true, true);
    EXPECT_EQ(sink.errors.messages.size(), 1u);
}

TEST_F(InstalledEngine, TheConversionHandlerRunsTheObjectsConvertPropertyScript) {
    kind_model k(kOracle11g);
    opf::object* table = k.m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* column = k.m.create(nbx::meta_type::column, table, "C");
    k.m.commit();
    // The conversion reads the datatype, the database names and writes the new text.
    const std::string script = scriptRunning(
        "If Context.PropName = \"Datatype\" And Context.CurrentProp = \"VARCHAR2(10)\" Then\n"
        "  Document.Write \"VARCHAR(10)\"\n"
        "Else\n"
        "  Document.Write \"Fail\"\n"
        "End If");
    if (!k.m.set(column, kConvertProperty, opf::string_property(script))) GTEST_SKIP() << "no Convert Property";
    k.m.commit();
    EXPECT_EQ(nbx::NBXObject::convertDatatype(column, "VARCHAR2(10)", kOracle11g, 216), "VARCHAR(10)");
    EXPECT_EQ(nbx::NBXObject::convertDatatype(column, "NUMBER", kOracle11g, 216), "");
    // The same script of the same model is loaded once and run again.
    EXPECT_EQ(nbx::NBXObject::convertDatatype(column, "VARCHAR2(10)", kOracle11g, 216), "VARCHAR(10)");
    // An object without a script converts nothing.
    EXPECT_EQ(nbx::NBXObject::convertDatatype(table, "VARCHAR2(10)", kOracle11g, 216), "");
}

TEST(DomainEntryPoints, EvaluateScriptTranslatesTheRtfTextsOnly) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    if (!m.set(table, kRtfDefinition, opf::string_property("<%=\"made \" & 1%>"))) GTEST_SKIP() << "no RTF Definition";
    ASSERT_TRUE(m.set(table, kCreateScript, opf::string_property("<%=\"made \" & 1%>")));
    m.commit();
    std::string out;
    EXPECT_TRUE(EvaluateScript(table, kRtfDefinition, out));
    EXPECT_EQ(out, "made 1");
    EXPECT_TRUE(EvaluateScript(table, kCreateScript, out));
    EXPECT_EQ(out, "<%=\"made \" & 1%>");
    out = "kept";
    EXPECT_FALSE(EvaluateScript(nullptr, kCreateScript, out));
    EXPECT_FALSE(EvaluateScript(table, 9999, out));
    EXPECT_EQ(out, "kept");
}

TEST(DomainEntryPoints, EvaluateStandAloneScriptAndTheGlobalNamespace) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    std::string out;
    std::string empty;
    EXPECT_FALSE(EvaluateStandAloneScript(table, empty, out, true));
    std::string text = "<%=3 + 4%>";
    EXPECT_TRUE(EvaluateStandAloneScript(table, text, out, true));
    EXPECT_EQ(out, "7");
    std::string plain = "no template";
    EXPECT_TRUE(EvaluateStandAloneScript(table, plain, out, true));
    EXPECT_EQ(out, "no template");
    std::string script = scriptRunning("Document.Write Tabs(1)");
    EXPECT_TRUE(EvaluateStandAloneScript(table, script, out, false));
    EXPECT_EQ(out, "\t");
    std::string globalNamespace;
    LoadGlobalNamespace(globalNamespace);
    EXPECT_EQ(globalNamespace.rfind("' Global Namespace - Utility functions", 0), 0u);
}

}  // namespace
}  // namespace tpx
