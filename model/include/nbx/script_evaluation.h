#pragma once
// The evaluator of texts that a model computes from a template on a read
// (a trigger body from its body template, script-valued properties): the
// template is VBScript from the model file, so a run is untrusted. The script
// engine installs the evaluator; without one, nothing is evaluated and each
// caller keeps the text it stores.
//
// What every evaluator must hold to: a run creates no file, shell, process
// or network object (such a CreateObject fails the run), stops with an error
// once it exceeds the time or call depth of its limits, and never throws.
// The library adds the rest: a template that reads its own evaluated text
// (directly or through other evaluated texts) gets an error instead of
// recursing, and evaluations nest no deeper than max_nested_evaluations.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace opf {
class object;
}

namespace nbx {

// The bounds of one run.
struct NBXScriptRunLimits {
    std::chrono::milliseconds time{2000};
    std::uint32_t call_depth = 64;
};

class NBXScriptEvaluator {
public:
    virtual ~NBXScriptEvaluator() = default;

    // Runs `script` as a generation template with `o` as the script's object
    // and the model's current schema-generation options. With `literal_only`
    // a text without the template marker "<%" is its own result. True with
    // the output in `result`; false with the reason in `error` (an empty
    // script answers false).
    virtual bool evaluateStandAloneScript(opf::object* o, std::string_view script, bool literal_only,
                                          const NBXScriptRunLimits& limits, std::string& result,
                                          std::string& error) = 0;
};

// The evaluator every evaluation goes through; null (the start) means none.
// The caller keeps ownership and clears it before the evaluator goes away.
void setScriptEvaluator(NBXScriptEvaluator* evaluator);
NBXScriptEvaluator* scriptEvaluator();

inline constexpr std::uint32_t max_nested_evaluations = 8;

enum class NBXEvaluation {
    evaluated,  // `result` holds the output
    no_engine,  // no evaluator is installed
    failed,     // the run failed or its template read its own text: `error` says why
    refused,    // nothing ran: the same text is being evaluated already, or
                // evaluations nest too deep; `error` says why
};

// Evaluates the template of the object's property `property_id` through the
// installed evaluator. While it runs, an evaluation of the same object's
// same property is refused, and the outer evaluation then fails, whatever
// the template made of the inner answer.
NBXEvaluation evaluatePropertyTemplate(opf::object* o, std::uint32_t property_id, std::string_view script,
                                       std::string& result, std::string& error);

// The reason the last evaluation on this thread failed; empty after one that did not.
const std::string& lastEvaluationError();

}  // namespace nbx
