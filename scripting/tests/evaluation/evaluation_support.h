#pragma once
// What the evaluation tests share: an error sink that records, and a sink
// installed for the life of a scope.

#include <string>
#include <vector>

#include "tpx/script_evaluator.h"

namespace tpx_test {

class RecordingErrors final : public tpx::ErrorOutput {
public:
    void Output(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Evaluators made while it lives report to `errors`.
class SinkScope {
public:
    SinkScope() { tpx::TPXScriptEvaluator::SetErrorOutput(&errors); }
    ~SinkScope() { tpx::TPXScriptEvaluator::SetErrorOutput(nullptr); }
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;
    RecordingErrors errors;
};

// A script whose Evaluate_OnLoad runs `body`.
inline std::string scriptRunning(const std::string& body) {
    return "Sub Evaluate_OnLoad()\n"
           "    Set Context = CreateObject(\"TPX.ScriptContext\")\n"
           "    Set Document = Context.ScriptDocument\n" +
           body + "\nEnd Sub\n";
}

}  // namespace tpx_test
