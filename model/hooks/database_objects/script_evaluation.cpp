// The installed template evaluator and the guard around every evaluation:
// no evaluation of an object's property inside itself, and a bounded nesting.

#include "nbx/script_evaluation.h"

#include <algorithm>
#include <vector>

#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {

namespace {

NBXScriptEvaluator*& installed_script_evaluator() {
    static NBXScriptEvaluator* evaluator = nullptr;
    return evaluator;
}

struct running_evaluation {
    const opf::object* object;
    std::uint32_t property_id;
    bool reentered;
};

std::vector<running_evaluation>& running_evaluations() {
    static thread_local std::vector<running_evaluation> running;
    return running;
}

std::string& last_evaluation_error() {
    static thread_local std::string error;
    return error;
}

NBXEvaluation evaluationFailed(std::string reason, std::string& error, NBXEvaluation answer = NBXEvaluation::failed) {
    error = reason;
    last_evaluation_error() = std::move(reason);
    return answer;
}

}  // namespace

void setScriptEvaluator(NBXScriptEvaluator* evaluator) { installed_script_evaluator() = evaluator; }
NBXScriptEvaluator* scriptEvaluator() { return installed_script_evaluator(); }

const std::string& lastEvaluationError() { return last_evaluation_error(); }

NBXEvaluation evaluatePropertyTemplate(opf::object* o, std::uint32_t property_id, std::string_view script,
                                       std::string& result, std::string& error) {
    error.clear();
    NBXScriptEvaluator* evaluator = scriptEvaluator();
    if (evaluator == nullptr) return NBXEvaluation::no_engine;
    std::vector<running_evaluation>& running = running_evaluations();
    const auto same = std::find_if(running.begin(), running.end(), [&](const running_evaluation& r) {
        return r.object == o && r.property_id == property_id;
    });
    if (same != running.end()) {
        // Every evaluation from the first of this property on depends on the answer.
        for (auto it = same; it != running.end(); ++it) it->reentered = true;
        return evaluationFailed("The template of " + opf::object_full_path_name(o) + " reads its own text.", error,
                                NBXEvaluation::refused);
    }
    if (running.size() >= max_nested_evaluations)
        return evaluationFailed("Templates evaluate each other more than " + std::to_string(max_nested_evaluations) +
                                    " deep at " + opf::object_full_path_name(o) + ".",
                                error, NBXEvaluation::refused);
    running.push_back({o, property_id, false});
    std::string output;
    std::string run_error;
    bool ok = false;
    try {
        ok = evaluator->evaluateStandAloneScript(o, script, false, NBXScriptRunLimits{}, output, run_error);
    } catch (...) {
        ok = false;
        run_error = "The template evaluator failed.";
    }
    const bool reentered = running.back().reentered;
    running.pop_back();
    if (reentered)
        return evaluationFailed("The template of " + opf::object_full_path_name(o) + " reads its own text.", error);
    if (!ok) return evaluationFailed(run_error.empty() ? "The template could not be evaluated." : run_error, error);
    last_evaluation_error().clear();
    result = std::move(output);
    return NBXEvaluation::evaluated;
}

}  // namespace nbx
