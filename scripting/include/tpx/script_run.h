#pragma once
// One run of scripts: a DDL generation, a batch client's whole script. Each
// evaluation has its own time limit (the host's "ScriptTimeLimit"); a run
// bounds them all together, so that many scripts each within their limit do
// not go on for hours:
//
//   tpx::ScriptRun run;          // the host's "ScriptRunTimeLimit" from now
//   ... evaluations ...          // none runs past run.deadline()
//   if (run.expired()) ...       // the caller stops the run
//
// While a run lives on a thread, every outermost evaluation of that thread
// ends by the run's deadline at the latest; one stopped there reports
// qm::vbscript::kRunTimeLimitErrorDescription at its statement, naming its
// script. A run inside a run keeps the nearer deadline.
//
// The texts the run's outermost evaluations hand back stay counted against
// the scripts' memory budget (qm/automation/script_memory.h) until the run
// ends: the run's caller keeps them, and a thousand scripts each within the
// budget must not together grow the process past it.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tpx {

// The host's preference that bounds a whole run: "Settings",
// "ScriptRunTimeLimit", in seconds; a value below 1 gives the default, one
// above a day a day.
inline constexpr const char* kScriptRunTimeLimitKey = "ScriptRunTimeLimit";
inline constexpr int kDefaultScriptRunTimeLimitSeconds = 600;
std::chrono::milliseconds hostScriptRunTimeLimit();

// The host's preference for the scripts' memory budget: "Settings",
// "ScriptMemoryLimit", in MiB; a value below 1 gives the default.
inline constexpr const char* kScriptMemoryLimitKey = "ScriptMemoryLimit";
inline constexpr int kDefaultScriptMemoryLimitMebibytes = 512;
std::size_t hostScriptMemoryLimit();
// Sets the budget of every script of the process from the host's preference.
void applyHostScriptMemoryLimit();

// The error a script stopped at its run's deadline reports
// (qm::vbscript::kRunTimeLimitErrorDescription).
std::string_view runTimeLimitErrorText() noexcept;

class ScriptRun {
public:
    using clock = std::chrono::steady_clock;

    // A run bounded by the host's preference (hostScriptRunTimeLimit); the
    // memory budget is set from the host's preference too.
    ScriptRun();
    explicit ScriptRun(std::chrono::milliseconds limit);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // The innermost run of this thread, or null.
    static ScriptRun* current() noexcept;

    clock::time_point deadline() const noexcept { return deadline_; }
    std::chrono::milliseconds limit() const noexcept { return limit_; }
    bool expired() const noexcept { return clock::now() >= deadline_; }

    // Whether a script of the run was stopped at the run's deadline and its
    // error reported (the evaluator notes it); a caller that finds the run
    // expired without one says itself where the run stood.
    bool stopReported() const noexcept { return stopReported_; }
    void noteStopReported() noexcept { stopReported_ = true; }

    // Counts `bytes` the run's caller now keeps against the budget until the
    // run ends.
    void keep(std::size_t bytes) noexcept;

private:
    ScriptRun* outer_;
    std::chrono::milliseconds limit_;
    clock::time_point deadline_;
    bool stopReported_ = false;
    std::size_t kept_ = 0;
};

}  // namespace tpx
