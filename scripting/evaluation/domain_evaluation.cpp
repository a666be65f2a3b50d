// The engine behind the domain library: the texts a model evaluates on a read
// (trigger bodies, script-valued properties) and the property-conversion
// scripts run when a model changes database, plus the C entry points that
// run texts of a model without the evaluator class.
//
// Texts from model files are untrusted: their runs are bounded in time and
// call depth, and what they report goes back to the caller as the reason of
// the failure, never to a message box.

#include <memory>
#include <string>
#include <string_view>

#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

// Texts held in the RTF properties are templates ("RTF Note", "RTF
// Definition", "RTF Display Text").
constexpr unsigned kRtfNote = 651;
constexpr unsigned kRtfDefinition = 652;
constexpr unsigned kRtfDisplayText = 1109;
// The property whose script converts a value when the model changes database.
constexpr std::uint32_t kConvertProperty = 295;

// Collects the errors of one run, in place of the sink of the run around it.
class CollectedErrors final : public ErrorOutput {
public:
    void Output(const std::string& message) override {
        if (first.empty()) first = message;
    }
    std::string first;
};

// An evaluator whose errors go to `errors` for as long as it lives.
std::unique_ptr<TPXScriptEvaluator> evaluatorReportingTo(CollectedErrors& errors) {
    // The sink is pending only while the evaluator installs it; the one
    // pending before stays pending for everybody else.
    struct PendingSinkScope {
        ErrorOutput* previous;
        explicit PendingSinkScope(ErrorOutput* sink) : previous(TPXScriptEvaluator::PendingErrorOutput()) {
            TPXScriptEvaluator::SetErrorOutput(sink);
        }
        ~PendingSinkScope() { TPXScriptEvaluator::SetErrorOutput(previous); }
        PendingSinkScope(const PendingSinkScope&) = delete;
        PendingSinkScope& operator=(const PendingSinkScope&) = delete;
    } scope(&errors);
    return std::make_unique<TPXScriptEvaluator>(false);
}

ScriptRunLimits runLimitsOf(const nbx::NBXScriptRunLimits& limits) {
    ScriptRunLimits bounds;
    bounds.time = limits.time;
    bounds.callDepth = static_cast<std::int32_t>(limits.call_depth);
    return bounds;
}

opf::object* forwardOptionSetOf(const opf::object* object) {
    opf::model* model = opf::framework::instance().model_of(object);
    return model != nullptr ? nbx::NBXModel::currentSchemaGenOptionSet(model, true) : nullptr;
}

// Runs `text` (translated first with `translate`) for the object with a
// fresh evaluator and context.
std::string runForObject(opf::object* object, std::string& text, bool translate) {
    TPXScriptEvaluator evaluator(false);
    TPXClientContext context(object, forwardOptionSetOf(object));
    return evaluator.Evaluate(text, context, translate, true);
}

class DomainScriptEvaluator final : public nbx::NBXScriptEvaluator {
public:
    bool evaluateStandAloneScript(opf::object* o, std::string_view script, bool literal_only,
                                  const nbx::NBXScriptRunLimits& limits, std::string& result,
                                  std::string& error) override {
        result.clear();
        error.clear();
        if (script.empty()) {
            error = "The script is empty.";
            return false;
        }
        if (o == nullptr || opf::framework::instance().model_of(o) == nullptr) {
            error = "The script has no object of an open model to run for.";
            return false;
        }
        std::string text(script);
        if (literal_only && !TPXScriptEvaluator::TranslateTemplate(text)) {
            result = std::move(text);
            return true;
        }
        CollectedErrors errors;
        std::unique_ptr<TPXScriptEvaluator> evaluator = evaluatorReportingTo(errors);
        evaluator->SetRunLimits(runLimitsOf(limits));
        TPXClientContext context(o, forwardOptionSetOf(o));
        std::string output = evaluator->Evaluate(text, context, false, true);
        const bool rolledBack = evaluator->lastRunRolledBack();
        evaluator.reset();
        if (!errors.first.empty()) {
            error = errors.first;
            return false;
        }
        if (rolledBack) {
            error = "The script left a transaction open; its changes were undone.";
            return false;
        }
        result = std::move(output);
        return true;
    }
};

DomainScriptEvaluator& domainScriptEvaluator() {
    static DomainScriptEvaluator evaluator;
    return evaluator;
}

// The evaluator of the last conversion, kept with its model and script: the
// conversion of a whole model runs the same script for every object, which
// is then loaded once. It lives until another model or script needs one
// (never destroyed at exit: other statics it uses may be gone by then).
struct KeptConversion {
    std::unique_ptr<TPXScriptEvaluator> evaluator;
    opf::guid model;
    std::string script;
};
KeptConversion& keptConversion() {
    static auto* kept = new KeptConversion();
    return *kept;
}

bool hasConvertPropertyScript(const opf::object* object) {
    opf::model* model = opf::framework::instance().model_of(object);
    if (model == nullptr) return false;
    const opf::meta_object* meta = model->meta_model().meta_object(object->type());
    return meta != nullptr && meta->has_property(kConvertProperty);
}

std::string convertPropertyByScript(opf::object* object, std::string kind, std::string current, std::string oldDatabase,
                                    std::string newDatabase) {
    if (object == nullptr || !hasConvertPropertyScript(object)) return {};
    TPXClientContext context(object, kind, current, oldDatabase, newDatabase);
    std::string script;
    if (!object->get_property_as_string(kConvertProperty, script) || script.empty()) return {};
    KeptConversion& kept = keptConversion();
    const bool reuse = kept.evaluator != nullptr && kept.model == context.ModelId() && kept.script == script;
    if (!reuse) {
        kept.evaluator.reset();
        kept.evaluator = std::make_unique<TPXScriptEvaluator>(false);
        kept.evaluator->SetRunLimits(runLimitsOf(nbx::NBXScriptRunLimits{}));
        kept.model = context.ModelId();
        kept.script = script;
    }
    return kept.evaluator->Evaluate(script, context, false, !reuse);
}

}  // namespace

void installDomainScriptEvaluation() {
    nbx::setScriptEvaluator(&domainScriptEvaluator());
    (void)nbx::NBXObject::addPropConversionHandler(convertPropertyByScript);
}

void uninstallDomainScriptEvaluation() {
    if (nbx::scriptEvaluator() == &domainScriptEvaluator()) nbx::setScriptEvaluator(nullptr);
    (void)nbx::NBXObject::addPropConversionHandler({});
    keptConversion() = KeptConversion{};
}

}  // namespace tpx

bool EvaluateScript(opf::object* object, unsigned propertyId, std::string& out) {
    if (object == nullptr) return false;
    std::string value;
    if (!object->get_property_as_string(propertyId, value) || value.empty()) return false;
    const bool isTemplate =
        propertyId == tpx::kRtfNote || propertyId == tpx::kRtfDefinition || propertyId == tpx::kRtfDisplayText;
    if (isTemplate && !tpx::TPXScriptEvaluator::TranslateTemplate(value)) {
        out = value;
        return true;
    }
    out = tpx::runForObject(object, value, false);
    return true;
}

bool EvaluateStandAloneScript(opf::object* object, std::string& text, std::string& out, bool templateOnly) {
    if (text.empty()) return false;
    if (templateOnly && !tpx::TPXScriptEvaluator::TranslateTemplate(text)) {
        out = text;
        return true;
    }
    out = tpx::runForObject(object, text, false);
    return true;
}

void LoadGlobalNamespace(std::string& out) { out = tpx::TPXScriptEvaluator::GlobalNamespaceValue(); }
