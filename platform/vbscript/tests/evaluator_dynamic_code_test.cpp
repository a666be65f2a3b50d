// Code run by Execute inside a procedure: the engine keeps what it compiled
// for such texts only while it may run them again soon, never one unit per
// distinct text for as long as the engine lives.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "evaluator_support.h"
#include "qm/vbscript/program_cache.h"

namespace qm::vbscript::testing {
namespace {

class DynamicCodeTest : public ScriptTest {
protected:
    void SetUp() override { run("Sub RunIt(text) : Execute text : End Sub"); }

    // Runs `text` through Execute in a procedure; answers the program the
    // engine ran, as the process-wide parse cache hands it out.
    std::weak_ptr<const Program> execute(const std::string& text) {
        const std::weak_ptr<const Program> program = ProgramCache::global().get(text).program;
        const automation::Variant argument = automation::Variant::ofString(text);
        EXPECT_EQ(engine.callProcedure("RunIt", {&argument, 1}), ScriptStatus::Success) << text;
        return program;
    }
};

TEST_F(DynamicCodeTest, TextThatDeclaresNothingIsNotKept) {
    const std::weak_ptr<const Program> program = execute("x = 41 + 1 ' declares nothing");
    ProgramCache::global().clear();
    EXPECT_TRUE(program.expired());
}

TEST_F(DynamicCodeTest, TextsThatDeclareAreKeptUpToABound) {
    const std::weak_ptr<const Program> first = execute("Sub P() : End Sub ' 0");
    for (int i = 1; i <= 2000; ++i) execute("Sub P() : End Sub ' " + std::to_string(i));
    ProgramCache::global().clear();
    EXPECT_TRUE(first.expired());
    // The procedure defined last is still there to call.
    EXPECT_EQ(engine.callProcedure("P"), ScriptStatus::Success);
}

TEST_F(DynamicCodeTest, RepeatedTextStillRuns) {
    run("Dim n\nSub Count() : Execute \"Sub Tick() : n = n + 1 : End Sub\" : Tick : End Sub\n"
        "For i = 1 To 3 : Count : Next\nOut.Echo n");
    EXPECT_EQ(output(), "3\n");
}

}  // namespace
}  // namespace qm::vbscript::testing
