// Scripts against the scripts' memory budget: whatever a script builds
// (texts, arrays, dictionaries, objects of its classes), an allocation past
// the budget is its error 7 at the statement that asked for it, before the
// memory is taken; a text past the longest string is 14; and everything a
// script held is given back when it ends.

#include <gtest/gtest.h>

#include <string>

#include "evaluator_support.h"
#include "qm/automation/script_memory.h"
#include "qm/vbscript/program_cache.h"

namespace qm::vbscript::testing {
namespace {

namespace budget = automation::script_memory;

constexpr std::size_t kTestLimit = 16 * budget::kMebibyte;

class ScriptMemoryTest : public ScriptTest {
protected:
    // Ends what the script held; the cached programs keep their literals
    // (counted, as every text of the scripts), so they go too.
    void endScripts() {
        engine.reset();
        ProgramCache::global().clear();
        addOut();
    }

    ScriptMemoryTest() : before_(budget::limit()), start_(inUseWithoutCachedPrograms()) {
        budget::setLimit(start_ + kTestLimit);
    }
    static std::size_t inUseWithoutCachedPrograms() {
        ProgramCache::global().clear();
        return budget::inUse();
    }
    ~ScriptMemoryTest() override { budget::setLimit(before_); }

    std::size_t before_;
    std::size_t start_;
};

struct Hostile {
    const char* what;
    const char* script;
    std::int32_t error;
    std::uint32_t line;  // of the statement that asked for the memory
};

// Each would take far more than the 16 MiB the test allows.
constexpr Hostile kHostile[] = {
    {"a text doubled", "s = \"ab\"\nFor i = 1 To 40\n  s = s & s\nNext", 7, 3},
    {"a text doubled in a procedure", "Sub F()\n  s = \"ab\"\n  For i = 1 To 40 : s = s & s : Next\nEnd Sub\nF", 7, 3},
    {"a text grown in place", "s = \"\"\nt = Space(1000000)\nDo\n  s = s & t\nLoop", 7, 4},
    {"Space of the largest Long", "s = Space(2^31 - 1)", 14, 1},
    {"Space within the longest string", "s = Space(2^29)", 7, 1},
    {"String of characters of three bytes", "s = String(2^29, ChrW(&H4E2D))", 14, 1},
    {"Replace growing a text", "s = Replace(Space(1000), \" \", Space(100000))", 7, 1},
    {"Join of a large array", "Dim a(1000)\nFor i = 0 To 1000 : a(i) = Space(10000) : Next\ns = Join(a, \"\")", 7,
     3},
    {"a text copied into many variables",
     "Dim a(1000)\nt = Space(1000000)\nFor i = 0 To 1000\n  a(i) = t\nNext", 7, 4},
    {"an array of a hundred million elements", "ReDim a(100000000)", 7, 1},
    {"an array grown by ReDim Preserve", "ReDim a(0)\nFor i = 1 To 100\n  ReDim Preserve a(i * 100000)\nNext", 7,
     3},
    {"Split into millions of pieces", "s = Split(String(8000000, \",\"), \",\")", 7, 1},
    {"a dictionary of millions of entries",
     "Set d = CreateObject(\"Scripting.Dictionary\")\nFor i = 1 To 10000000\n  d.Add i, i\nNext", 7, 3},
    {"objects of a class held in a chain",
     "Class Link\n  Public Nx, Pad\nEnd Class\nSet h = New Link\nSet c = h\nDo\n  Set n = New Link\n  Set c.Nx = "
     "n\n  Set c = n\nLoop",
     7, 7},
    {"a deep recursion doubling its argument",
     "Function F(n, s)\n  F = F(n + 1, s & s)\nEnd Function\nx = F(1, \"ab\")", 7, 2},
};

TEST_F(ScriptMemoryTest, AnAllocationPastTheBudgetIsTheScriptsOwnError) {
    for (const Hostile& hostile : kHostile) {
        SCOPED_TRACE(hostile.what);
        errors.clear();
        run(hostile.script, true);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(lastError().number, hostile.error) << lastError().description;
        EXPECT_EQ(lastError().description, hostile.error == 7
                                               ? "Out of memory: the scripts' memory limit of " +
                                                     std::to_string(budget::limit() / budget::kMebibyte) +
                                                     " MiB is reached"
                                               : std::string("Out of string space"));
        EXPECT_EQ(lastError().line, hostile.line);
        EXPECT_LE(budget::inUse(), budget::limit()) << "the budget held";
        endScripts();
        EXPECT_EQ(budget::inUse(), start_) << "everything given back";
    }
}

// On Error Resume Next goes on after the refusal, as after any error: the
// script sees 7 in Err and holds no more than before.
TEST_F(ScriptMemoryTest, AScriptThatResumesSeesTheErrorAndStaysWithinTheBudget) {
    EXPECT_EQ(run("On Error Resume Next\n"
                  "s = \"ab\"\n"
                  "For i = 1 To 40\n"
                  "  s = s & s\n"
                  "  If Err.Number <> 0 Then Exit For\n"
                  "Next\n"
                  "Out.Echo Err.Number, Len(s) < 16 * 2^20, Len(s) > 2^20\n"
                  "Err.Clear\n"
                  "t = s & s & s & s\n"
                  "Out.Echo Err.Number, IsEmpty(t)"),
              "7 True True\n7 True\n");
    EXPECT_LE(budget::inUse(), budget::limit());
}

// What scripts build within the budget comes back whole, and the budget is
// all theirs again afterwards.
TEST_F(ScriptMemoryTest, ScriptsWithinTheBudgetRunAsBefore) {
    EXPECT_EQ(run("s = \"\"\n"
                  "For i = 1 To 1000 : s = s & \"x\" : Next\n"
                  "ReDim a(1000)\n"
                  "Set d = CreateObject(\"Scripting.Dictionary\")\n"
                  "For i = 0 To 1000 : a(i) = s : d.Add i, s : Next\n"
                  "Out.Echo Len(s), Len(Join(a, \"\")), d.Count"),
              "1000 1001000 1001\n");
    endScripts();
    EXPECT_EQ(budget::inUse(), start_);
}

}  // namespace
}  // namespace qm::vbscript::testing
