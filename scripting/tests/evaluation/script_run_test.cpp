// A run of scripts: its evaluations, each within its own time limit, end
// together by the run's deadline, the one stopped there saying so and
// naming its script; a run inside a run keeps the nearer deadline; and the
// host's settings of the run's time and of the scripts' memory take their
// defaults below 1.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "evaluation_support.h"
#include "nbx/model.h"
#include "qm/automation/script_memory.h"
#include "tpx/client_context.h"
#include "tpx/script_run.h"

namespace tpx {
namespace {

using tpx_test::scriptRunning;
using tpx_test::SinkScope;

TEST(ScriptRun, ItsEvaluationsEndTogetherByItsDeadline) {
    SinkScope sink;
    TPXScriptEvaluator evaluator;
    evaluator.SetRunLimits({std::chrono::seconds(5), 64});
    const ScriptRun run(std::chrono::milliseconds(600));
    // Each 0.25 s, well within its own limit of 5 s.
    const std::string script = scriptRunning(
        "t = Timer\nDo While Timer - t < 0.25 And Timer >= t\nLoop\nDocument.Write \"done\"");
    int completed = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20 && sink.errors.messages.empty(); ++i) {
        TPXClientContext context;
        context.setScriptName("Pre Script");
        std::string text = script;
        if (evaluator.Evaluate(text, context, false, true) == "done") ++completed;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_LE(completed, 3);
    ASSERT_EQ(sink.errors.messages.size(), 1u);
    EXPECT_NE(sink.errors.messages[0].find("The run of scripts ran longer than its time limit (Pre Script)"),
              std::string::npos)
        << sink.errors.messages[0];
    EXPECT_TRUE(run.expired());
    EXPECT_TRUE(run.stopReported());
}

TEST(ScriptRun, ARunInsideARunKeepsTheNearerDeadline) {
    const ScriptRun outer(std::chrono::seconds(1));
    EXPECT_EQ(ScriptRun::current(), &outer);
    {
        const ScriptRun inner(std::chrono::hours(1));
        EXPECT_EQ(ScriptRun::current(), &inner);
        EXPECT_EQ(inner.deadline(), outer.deadline());
        const ScriptRun nearer(std::chrono::milliseconds(10));
        EXPECT_LT(nearer.deadline(), outer.deadline());
    }
    EXPECT_EQ(ScriptRun::current(), &outer);
}

// The host's answer for the tests below; none: not set.
std::optional<int> hostAnswer;
const char* hostKey = "";
int answerHost(const char* section, const char* key, int defaultValue) {
    if (hostAnswer && std::string(section) == "Settings" && std::string(key) == hostKey) return *hostAnswer;
    return defaultValue;
}

TEST(ScriptRun, TheHostSettingsTakeTheirDefaultsBelowOne) {
    nbx::NBXModel::setGetIntPrefCallback(answerHost);
    const struct {
        std::optional<int> setting;
        std::chrono::seconds runLimit;
        std::size_t memoryMiB;
    } rows[] = {
        {std::nullopt, std::chrono::seconds(600), 512}, {0, std::chrono::seconds(600), 512},
        {-5, std::chrono::seconds(600), 512},           {1, std::chrono::seconds(1), 1},
        {300, std::chrono::seconds(300), 300},          {100000000, std::chrono::hours(24), 100000000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting.value_or(-999));
        hostAnswer = row.setting;
        hostKey = kScriptRunTimeLimitKey;
        EXPECT_EQ(hostScriptRunTimeLimit(), row.runLimit);
        hostKey = kScriptMemoryLimitKey;
        EXPECT_EQ(hostScriptMemoryLimit(), row.memoryMiB * qm::automation::script_memory::kMebibyte);
    }
    const std::size_t before = qm::automation::script_memory::limit();
    hostAnswer = 100;
    applyHostScriptMemoryLimit();
    EXPECT_EQ(qm::automation::script_memory::limit(), 100 * qm::automation::script_memory::kMebibyte);
    hostAnswer.reset();
    nbx::NBXModel::setGetIntPrefCallback(nullptr);
    qm::automation::script_memory::setLimit(before);
}

}  // namespace
}  // namespace tpx
