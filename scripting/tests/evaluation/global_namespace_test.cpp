// The global-namespace script: the built-in text, the user's file that
// stands for it, writing the master file, and its procedures as templates
// call them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "evaluation_support.h"
#include "library/global_namespace.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/property.h"
#include "script_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

namespace fs = std::filesystem;
using tpx_test::scriptRunning;

// What the script writes with the expression, run with a fresh context.
std::string written(const std::string& expression) {
    tpx_test::SinkScope sink;
    TPXScriptEvaluator evaluator;
    TPXClientContext context;
    std::string script = scriptRunning("Document.Write " + expression);
    const std::string output = evaluator.Evaluate(script, context, false, true);
    EXPECT_TRUE(sink.errors.messages.empty()) << expression << ": " << sink.errors.messages.front();
    return output;
}

TEST(GlobalNamespaceLibrary, TheBuiltInTextIsTheLibraryText) {
    EXPECT_TRUE(TPXScriptEvaluator::LoadGlobalNamespaceScript());
    const std::string text = TPXScriptEvaluator::GlobalNamespaceValue();
    EXPECT_EQ(text.rfind("' Global Namespace - Utility functions", 0), 0u);
    EXPECT_NE(text.find("Function QuoteStr(Str, Quote)"), std::string::npos);
}

struct ProcedureCase {
    const char* expression;
    const char* output;
};

class GlobalNamespaceProcedures : public ::testing::TestWithParam<ProcedureCase> {};

TEST_P(GlobalNamespaceProcedures, AnswerAsTemplatesExpect) {
    EXPECT_EQ(written(GetParam().expression), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    TextProcedures, GlobalNamespaceProcedures,
    ::testing::Values(
        ProcedureCase{"QuoteStr(\"T\", True) & QuoteStr(\"T\", False)", "\"T\"T"},
        ProcedureCase{"QuoteStrEx(\"T\", True, \"[\", \"]\") & QuoteStrEx(\"T\", False, \"[\", \"]\")", "[T]T"},
        ProcedureCase{"\"<\" & Tabs(3) & \">\" & Tabs(0)", "<\t\t\t>"},
        ProcedureCase{"IsReservedWord(\"level\") & IsReservedWord(\"Collate\") & IsReservedWord(\"T\")",
                      "TrueTrueFalse"},
        ProcedureCase{"DatatypeName(\"NUMBER(10,2)\") & \"|\" & DatatypeParam1(\"NUMBER(10,2)\") & \"|\" & "
                      "DatatypeParam2(\"NUMBER(10,2)\")",
                      "NUMBER|10|2"},
        ProcedureCase{"DatatypeName(\"VARCHAR(20)\") & \"|\" & DatatypeParam1(\"VARCHAR(20)\") & \"|\" & "
                      "DatatypeParam2(\"VARCHAR(20)\")",
                      "VARCHAR|20|"},
        ProcedureCase{"DatatypeName(\"DATE\") & \"|\" & DatatypeParam1(\"DATE\") & \"|\" & "
                      "DatatypeParam2(\"DATE\")",
                      "DATE||"},
        ProcedureCase{"Delim(Nothing) & ProgDelim(Nothing) & \"|\"", "|"},
        ProcedureCase{"AlteredProp(Nothing, Nothing, \"Name\", \"a\", \"b\", \"c\") & \"|\"", "|"}));

// The user's scripts folder, with a GlobalNamespace.vbs of its own, for the
// life of a test; the library text is loaded again before and after.
class UserScriptsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tpx_global_namespace_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder(folder.string()));
        forgetLibraryGlobalNamespaceText();
    }
    void TearDown() override {
        fs::remove_all(folder);
        forgetLibraryGlobalNamespaceText();
    }
    void writeFile(const std::string& text) {
        std::ofstream out(folder / "GlobalNamespace.vbs", std::ios::binary);
        out << text;
    }
    fs::path folder;
};

TEST_F(UserScriptsFolder, TheUsersFileStandsForTheBuiltInText) {
    writeFile("' mine\r\nFunction Greeting()\r\n  Greeting = \"hello\"\r\nEnd Function\r\n");
    EXPECT_TRUE(TPXScriptEvaluator::LoadGlobalNamespaceScript());
    EXPECT_EQ(TPXScriptEvaluator::GlobalNamespaceValue(),
              "' mine\nFunction Greeting()\n  Greeting = \"hello\"\nEnd Function\n");
    EXPECT_EQ(written("Greeting()"), "hello");
}

TEST_F(UserScriptsFolder, WritingTheMasterFilePutsTheBuiltInTextThere) {
    const std::string builtIn = TPXScriptEvaluator::GlobalNamespaceValue();
    std::string message = "stale";
    ASSERT_TRUE(TPXScriptEvaluator::WriteGlobalNamespaceMasterScripts(message));
    EXPECT_EQ(message, "");
    std::ifstream in(folder / "GlobalNamespace.vbs", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), builtIn + "\n");
}

TEST_F(UserScriptsFolder, AFolderThatCannotBeMadeIsReported) {
    // A file where the folder should be.
    const fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "x";
    ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder((blocked / "Scripts").string()));
    std::string message;
    EXPECT_FALSE(TPXScriptEvaluator::WriteGlobalNamespaceMasterScripts(message));
    EXPECT_EQ(message, "Cannot create :" + (blocked / "Scripts").string());
}

}  // namespace
}  // namespace tpx

namespace tpx {
namespace {

TEST(ModelGlobalNamespace, AModelsOwnScriptStandsForTheLibraryText) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* script = nbx::NBXScript::findScriptByPath(&m.model(), "Scripts\\GlobalNamespace");
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(
        m.set(script, 339, opf::string_property("Function Greeting()\nGreeting = \"from the model\"\nEnd Function\n")));
    m.commit();
    TPXScriptEvaluator evaluator;
    TPXClientContext context(table, nullptr);
    std::string text = scriptRunning("Document.Write Greeting()");
    EXPECT_EQ(evaluator.Evaluate(text, context, false, true), "from the model");
    // A context without a model runs with the library text.
    TPXClientContext without;
    std::string library = scriptRunning("Document.Write QuoteStr(\"x\", True)");
    EXPECT_EQ(evaluator.Evaluate(library, without, false, true), "\"x\"");
    EXPECT_EQ(evaluator.globalNamespaceDefinitions(), 2u);
}

// The text is kept between runs while the model stays as it was, and every
// way the model's text can change is seen by the next run: each run here has
// an evaluator of its own, as nested runs do, and may take an engine that
// defined the text before.
TEST(ModelGlobalNamespace, EveryChangeOfTheModelsTextReachesTheNextRun) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* script = nbx::NBXScript::findScriptByPath(&m.model(), "Scripts\\GlobalNamespace");
    ASSERT_NE(script, nullptr);
    const auto textSaying = [](const std::string& word) {
        return opf::string_property("Function Greeting()\nGreeting = \"" + word + "\"\nEnd Function\n");
    };
    const auto greeting = [table] {
        TPXScriptEvaluator evaluator;
        TPXClientContext context(table, nullptr);
        std::string text = scriptRunning("Document.Write Greeting()");
        return evaluator.Evaluate(text, context, false, true);
    };
    ASSERT_TRUE(m.set(script, 339, textSaying("one")));
    m.commit();
    struct step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const step steps[] = {
        {"first run", [] {}, "one"},
        {"nothing changed", [] {}, "one"},
        {"set",
         [&] {
             ASSERT_TRUE(m.set(script, 339, textSaying("two")));
             m.commit();
         },
         "two"},
        {"undo", [&] { m.model().undo(); }, "one"},
        {"redo", [&] { m.model().redo(); }, "two"},
        {"set inside an open transaction", [&] { ASSERT_TRUE(m.set(script, 339, textSaying("three"))); }, "three"},
        {"that transaction rolled back", [&] { m.model().rollback_all_transactions(); }, "two"},
        {"the text kept for a script that stores none",
         [&] {
             m.begin();
             ASSERT_TRUE(script->delete_property(339));
             m.commit();
             ASSERT_TRUE(nbx::NBXScriptInfo::setScriptText(script, textSaying("kept").value()));
         },
         "kept"},
        {"the kept text replaced",
         [&] { ASSERT_TRUE(nbx::NBXScriptInfo::setScriptText(script, textSaying("kept again").value())); },
         "kept again"},
    };
    for (const step& s : steps) {
        s.change();
        EXPECT_EQ(greeting(), s.expected) << s.what;
    }
}

TEST(ModelGlobalNamespace, TheKeptTextIsReadOnceWhileTheModelStays) {
    tpx_test::object_test_model m;
    opf::object* script = nbx::NBXScript::findScriptByPath(&m.model(), "Scripts\\GlobalNamespace");
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(m.set(script, 339, opf::string_property("Dim Own\n")));
    m.commit();
    const ModelGlobalNamespaceText first = modelGlobalNamespaceText(&m.model());
    ASSERT_NE(first.text, nullptr);
    EXPECT_EQ(*first.text, "Dim Own\n");
    const ModelGlobalNamespaceText again = modelGlobalNamespaceText(&m.model());
    EXPECT_EQ(again.version, first.version);
    EXPECT_EQ(again.text, first.text);  // the same copy, not a new one
    ASSERT_TRUE(m.set(script, 339, opf::string_property("Dim Other\n")));
    m.commit();
    const ModelGlobalNamespaceText changed = modelGlobalNamespaceText(&m.model());
    EXPECT_NE(changed.version, first.version);
    EXPECT_EQ(*changed.text, "Dim Other\n");
    EXPECT_EQ(modelGlobalNamespaceText(nullptr).text, nullptr);
}

}  // namespace
}  // namespace tpx
