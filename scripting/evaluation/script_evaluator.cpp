#include "tpx/script_evaluator.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "library/global_namespace.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/string_utils.h"
#include "qm/automation/dispatch_object.h"
#include "qm/vbscript/program_cache.h"
#include "qm/vbscript/script_engine.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::vbscript::ScriptEngine;
using qm::vbscript::ScriptStatus;

// The named item whose OnLoad event starts a script's Evaluate_OnLoad.
constexpr std::string_view kNamedItem = "Evaluate";
constexpr std::uint32_t kNamedItemFlags = qm::vbscript::kNamedItemVisible | qm::vbscript::kNamedItemIsSource;
const std::string kEntryMarker = "Evaluate_OnLoad()";
constexpr std::string_view kScriptSourceName = "script";
// Between a script and the global-namespace script that follows it.
constexpr std::uint32_t kGlobalNamespaceSeparatorLines = 3;
// Templates that ask objects for statements nest evaluations; a template
// that asks for its own statement would nest without end.
constexpr std::int32_t kMaxNestedEvaluations = 32;

// The form object: the named item that fires OnLoad and OnUnload. Scripts see
// it by name but it has no members of its own.
class EvaluateFormObject final : public qm::automation::DispatchObject {
public:
    EvaluateFormObject() : DispatchObject(description()) {}

private:
    static const qm::automation::ClassDescription& description() {
        static const qm::automation::ClassDescription members =
            qm::automation::ClassBuilder<EvaluateFormObject>("ScriptForm").build();
        return members;
    }
};

// The sink each living evaluator installed, oldest first: an evaluator that
// goes leaves the sink of the newest one still living (the run around it),
// and none once the last one has gone.
struct SinkEntry {
    const TPXScriptEvaluator* evaluator;
    ErrorOutput* sink;
};
std::vector<SinkEntry>& installedSinks() {
    static std::vector<SinkEntry> entries;
    return entries;
}
ErrorOutput*& pendingSink() {
    static ErrorOutput* sink = nullptr;
    return sink;
}

// What the runs in progress share: how deep they nest and the deadline of
// the outermost one that has one.
struct RunsInProgress {
    std::int32_t depth = 0;
    std::optional<std::chrono::steady_clock::time_point> deadline;
};
RunsInProgress& runsInProgress() {
    static RunsInProgress runs;
    return runs;
}

std::uint32_t lineBreaks(std::string_view text) {
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++count;
        } else if (text[i] == '\r') {
            ++count;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return count;
}

bool onlyBlanksAndLineEnds(const std::string& text) { return text.find_first_not_of(" \r\n") == std::string::npos; }

void reportEngineFailure(std::string description) {
    ScriptErrorDetails details;
    details.source = "Script evaluation";
    details.description = std::move(description);
    TPXScriptErrorHandler::ScriptErrorHandler().HandleError(details);
}

// The global names a text declares (procedures, variables, constants,
// classes), by their folded keys.
std::unordered_set<std::string> declaredGlobalNames(const qm::vbscript::Program& program) {
    std::unordered_set<std::string> names;
    for (const auto* procedure : program.procedures()) names.emplace(procedure->name.key);
    for (const auto* variable : program.variables()) names.emplace(variable->name.key);
    for (const auto* constant : program.constants()) names.emplace(constant->name.key);
    for (const auto* scriptClass : program.classes()) names.emplace(scriptClass->name.key);
    return names;
}

bool declaresAnyOf(const qm::vbscript::Program& program, const std::unordered_set<std::string>& names) {
    const auto named = [&names](const auto* declaration) { return names.contains(std::string(declaration->name.key)); };
    return std::ranges::any_of(program.procedures(), named) || std::ranges::any_of(program.variables(), named) ||
           std::ranges::any_of(program.constants(), named) || std::ranges::any_of(program.classes(), named);
}

}  // namespace

ErrorOutput::~ErrorOutput() = default;

class TPXScriptEvaluator::Host {
public:
    explicit Host(bool noNamedItem) {
        engine.setErrorHandler([this](const qm::vbscript::ScriptErrorReport& report) { handleError(report); });
        if (!noNamedItem)
            engine.addNamedItem(kNamedItem, qm::automation::DispatchPtr(new EvaluateFormObject()), kNamedItemFlags);
    }

    // Loads the script with the global-namespace text and runs its
    // Evaluate_OnLoad and OnUnload; false when either text does not load.
    bool load(const std::string& script, const std::string& globalNamespace) {
        globalNamespaceLineOffset = lineBreaks(script) + kGlobalNamespaceSeparatorLines;
        if (!defineGlobalNamespace(globalNamespace)) return false;
        if (engine.addText(script, kScriptSourceName) != ScriptStatus::Success) return false;
        // A script that declares a name of the global namespace replaces it
        // in this engine; the next run defines the global namespace again.
        if (!globalNamespaceNames.empty()) {
            const qm::vbscript::ParseResult parsed = qm::vbscript::ProgramCache::global().get(script);
            if (parsed && declaresAnyOf(*parsed.program, globalNamespaceNames)) globalNamespaceIntact = false;
        }
        return true;
    }

    void fireLoadEvents() {
        engine.fireEvent(kNamedItem, "OnLoad");
        engine.fireEvent(kNamedItem, "OnUnload");
    }

    ScriptEngine engine;
    ScriptRunLimits limits;
    std::uint32_t globalNamespaceDefinitions = 0;
    bool rolledBack = false;

private:
    bool defineGlobalNamespace(const std::string& text) {
        if (globalNamespaceIntact && text == definedGlobalNamespace) return true;
        globalNamespaceIntact = false;
        globalNamespaceNames.clear();
        if (!text.empty()) {
            ++globalNamespaceDefinitions;
            if (engine.addText(text, kGlobalNamespaceSourceName) != ScriptStatus::Success) return false;
            const qm::vbscript::ParseResult parsed = qm::vbscript::ProgramCache::global().get(text);
            if (parsed) globalNamespaceNames = declaredGlobalNames(*parsed.program);
        }
        definedGlobalNamespace = text;
        globalNamespaceIntact = true;
        return true;
    }

    void handleError(const qm::vbscript::ScriptErrorReport& report) const {
        ScriptErrorDetails details;
        details.source = report.source;
        details.line = static_cast<std::int32_t>(report.line);
        // The global-namespace script counts as following the script.
        if (report.sourceName == kGlobalNamespaceSourceName && report.line != 0)
            details.line += static_cast<std::int32_t>(globalNamespaceLineOffset);
        details.character = static_cast<std::int32_t>(report.column);
        details.code = report.number;
        details.description = report.description;
        details.sourceLine = report.sourceLine;
        TPXScriptErrorHandler::ScriptErrorHandler().HandleError(details);
    }

    std::string definedGlobalNamespace;
    std::unordered_set<std::string> globalNamespaceNames;
    bool globalNamespaceIntact = false;
    std::uint32_t globalNamespaceLineOffset = 0;
};

TPXScriptEvaluator::TPXScriptEvaluator(bool noNamedItem) {
    TPXScriptErrorHandler& handler = TPXScriptErrorHandler::ScriptErrorHandler();
    if (pendingSink() != nullptr) handler.SetErrorOutput(pendingSink());
    installedSinks().push_back({this, handler.errorOutput()});
    host_ = std::make_unique<Host>(noNamedItem);
}

TPXScriptEvaluator::~TPXScriptEvaluator() {
    // The engine goes first: objects it releases may still report errors.
    host_.reset();
    std::vector<SinkEntry>& entries = installedSinks();
    std::erase_if(entries, [this](const SinkEntry& entry) { return entry.evaluator == this; });
    TPXScriptErrorHandler::ScriptErrorHandler().SetErrorOutput(entries.empty() ? nullptr : entries.back().sink);
}

void TPXScriptEvaluator::SetErrorOutput(ErrorOutput* sink) { pendingSink() = sink; }

ErrorOutput* TPXScriptEvaluator::PendingErrorOutput() { return pendingSink(); }

bool TPXScriptEvaluator::lastRunRolledBack() const noexcept { return host_->rolledBack; }

void TPXScriptEvaluator::SetRunLimits(const ScriptRunLimits& limits) {
    host_->limits = limits;
    host_->engine.setRecursionLimit(limits.callDepth);
}

std::uint32_t TPXScriptEvaluator::globalNamespaceDefinitions() const noexcept {
    return host_->globalNamespaceDefinitions;
}

const std::string TPXScriptEvaluator::Evaluate(std::string& text, TPXClientContext& context, bool translateTemplate,
                                               bool load) {
    struct CurrentContextScope {
        TPXClientContext* outer = TPXClientContext::currentContext;
        explicit CurrentContextScope(TPXClientContext& current) { TPXClientContext::currentContext = &current; }
        ~CurrentContextScope() { TPXClientContext::currentContext = outer; }
        CurrentContextScope(const CurrentContextScope&) = delete;
        CurrentContextScope& operator=(const CurrentContextScope&) = delete;
    };
    opf::framework& framework = opf::framework::instance();
    const opf::guid modelId = context.ModelId();
    const opf::model* before = modelId.is_null() ? nullptr : framework.find_model(modelId);
    const bool hadTransaction = before != nullptr && before->in_transaction();
    bool succeeded = false;
    host_->rolledBack = false;
    {
        CurrentContextScope scope(context);
        if (translateTemplate && !TranslateTemplate(text)) return text;
        succeeded = Evaluate(text, load);
    }
    // The script may have closed the model.
    opf::model* after = modelId.is_null() ? nullptr : framework.find_model(modelId);
    if (after != nullptr && !hadTransaction && after->in_transaction()) {
        after->rollback_all_transactions();
        host_->rolledBack = true;
        return {};
    }
    return succeeded ? std::string(context.OutputValue()) : std::string();
}

bool TPXScriptEvaluator::Evaluate(std::string& text, bool load) {
    if (text.empty()) return false;
    // Nothing to load: not even plain output.
    if (load && onlyBlanksAndLineEnds(text)) return false;
    TPXClientContext* context = TPXClientContext::currentContext;
    if (opf::str_contains_str(text, kEntryMarker, true) == opf::not_found) {
        // Plain text is its own output.
        if (context != nullptr) context->AppendOutputValue(text.c_str());
        return true;
    }

    RunsInProgress& runs = runsInProgress();
    if (runs.depth >= kMaxNestedEvaluations) {
        reportEngineFailure("Script evaluations nest more than " + std::to_string(kMaxNestedEvaluations) + " deep");
        return false;
    }
    // A nested run keeps the deadline of the runs around it; its own limit
    // can only bring it nearer.
    const auto outerDeadline = runs.deadline;
    auto deadline = outerDeadline;
    if (host_->limits.time) {
        const auto own = std::chrono::steady_clock::now() + *host_->limits.time;
        deadline = deadline ? std::min(*deadline, own) : own;
    }
    struct RunScope {
        RunsInProgress& runs;
        std::optional<std::chrono::steady_clock::time_point> outerDeadline;
        ~RunScope() {
            --runs.depth;
            runs.deadline = outerDeadline;
        }
    } scope{runs, outerDeadline};
    ++runs.depth;
    runs.deadline = deadline;
    host_->engine.setDeadline(deadline);

    try {
        if (load) {
            std::string modelText;
            opf::model* model = nullptr;
            if (context != nullptr && !context->ModelId().is_null())
                model = opf::framework::instance().find_model(context->ModelId());
            const bool modelHasOwn = modelGlobalNamespaceText(model, modelText);
            if (!host_->load(text, modelHasOwn ? modelText : libraryGlobalNamespaceText())) return false;
        }
        host_->fireLoadEvents();
    } catch (const std::exception& failure) {
        // An object the script called failed in a way no script error says.
        reportEngineFailure(failure.what());
        return false;
    }
    return true;
}

}  // namespace tpx
