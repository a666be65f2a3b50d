#include "tpx/script_run.h"

#include <algorithm>

#include "nbx/model.h"
#include "qm/automation/script_memory.h"
#include "qm/vbscript/script_engine.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

thread_local ScriptRun* innermostRun = nullptr;

constexpr int kLongestSeconds = 24 * 60 * 60;

}  // namespace

std::chrono::milliseconds hostScriptRunTimeLimit() {
    const int seconds = nbx::NBXModel::getIntPref(kScriptTimeLimitSection, kScriptRunTimeLimitKey,
                                                  kDefaultScriptRunTimeLimitSeconds);
    return std::chrono::seconds(seconds < 1 ? kDefaultScriptRunTimeLimitSeconds : std::min(seconds, kLongestSeconds));
}

std::size_t hostScriptMemoryLimit() {
    const int mebibytes = nbx::NBXModel::getIntPref(kScriptTimeLimitSection, kScriptMemoryLimitKey,
                                                    kDefaultScriptMemoryLimitMebibytes);
    return static_cast<std::size_t>(mebibytes < 1 ? kDefaultScriptMemoryLimitMebibytes : mebibytes) *
           qm::automation::script_memory::kMebibyte;
}

std::string_view runTimeLimitErrorText() noexcept { return qm::vbscript::kRunTimeLimitErrorDescription; }

void applyHostScriptMemoryLimit() { qm::automation::script_memory::setLimit(hostScriptMemoryLimit()); }

ScriptRun::ScriptRun() : ScriptRun(hostScriptRunTimeLimit()) {}

ScriptRun::ScriptRun(std::chrono::milliseconds limit)
    : outer_(innermostRun), limit_(limit), deadline_(clock::now() + limit) {
    // A run inside a run ends by the outer one's deadline.
    if (outer_ != nullptr && outer_->deadline_ < deadline_) {
        deadline_ = outer_->deadline_;
        limit_ = outer_->limit_;
    }
    applyHostScriptMemoryLimit();
    innermostRun = this;
}

ScriptRun::~ScriptRun() {
    qm::automation::script_memory::release(kept_);
    innermostRun = outer_;
}

ScriptRun* ScriptRun::current() noexcept { return innermostRun; }

void ScriptRun::keep(std::size_t bytes) noexcept {
    qm::automation::script_memory::charge(bytes);
    kept_ += bytes;
}

}  // namespace tpx
