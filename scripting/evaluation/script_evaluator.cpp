#include "tpx/script_evaluator.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "library/global_namespace.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/script_error.h"
#include "qm/automation/script_memory.h"
#include "qm/vbscript/program_cache.h"
#include "qm/vbscript/script_engine.h"
#include "tpx/client_context.h"
#include "tpx/script_run.h"

namespace tpx {
namespace {

using qm::vbscript::ScriptEngine;
using qm::vbscript::ScriptStatus;

// The named item whose OnLoad event starts a script's Evaluate_OnLoad.
constexpr std::string_view kNamedItem = "Evaluate";
constexpr std::uint32_t kNamedItemFlags = qm::vbscript::kNamedItemVisible | qm::vbscript::kNamedItemIsSource;
// Whether a text holds it, case ignored, tells a script from plain output.
constexpr std::string_view kEntryMarker = "Evaluate_OnLoad()";
// Where the one underscore of the marker is.
constexpr std::size_t kEntryMarkerUnderscore = kEntryMarker.find('_');
constexpr std::string_view kScriptSourceName = "script";
// Between a script and the global-namespace script that follows it.
constexpr std::uint32_t kGlobalNamespaceSeparatorLines = 3;
// Templates that ask objects for statements nest evaluations; a template
// that asks for its own statement would nest without end.
constexpr std::int32_t kMaxNestedEvaluations = 32;
// Engines kept for the evaluators to come (see idleHosts).
constexpr std::size_t kMaxIdleHosts = 8;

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
    qm::vbscript::DeadlineKind deadlineKind = qm::vbscript::DeadlineKind::Script;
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

// Whether the text holds the entry marker, case ignored. Asked of every
// template run (one per column and key): the search jumps from underscore
// to underscore, rare in templates, instead of comparing at every character.
bool holdsEntryMarker(std::string_view text) {
    const std::size_t tail = kEntryMarker.size() - kEntryMarkerUnderscore;
    for (std::size_t at = text.find('_', kEntryMarkerUnderscore);
         at != std::string_view::npos && text.size() - at >= tail; at = text.find('_', at + 1)) {
        if (opf::equals_no_case(text.substr(at - kEntryMarkerUnderscore, kEntryMarker.size()), kEntryMarker))
            return true;
    }
    return false;
}

// The texts handed out shared (a type's template, run once per column and
// key) that were found to hold the entry marker, each held so that its
// address names that text alone: a template asked again is known by its
// address instead of searched again. The runs of one thread share them.
class MarkedSharedTexts {
public:
    bool holdMarker(const std::shared_ptr<const std::string>& text) {
        if (std::ranges::find(texts_, text) != texts_.end()) return true;
        if (!holdsEntryMarker(*text)) return false;
        texts_[next_] = text;
        next_ = (next_ + 1) % texts_.size();
        return true;
    }

private:
    // A generation runs a few templates over and over.
    std::array<std::shared_ptr<const std::string>, 8> texts_;
    std::size_t next_ = 0;
};

MarkedSharedTexts& markedSharedTexts() {
    thread_local MarkedSharedTexts marked;
    return marked;
}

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

// The global-namespace text a run loads: the library's (with the load it
// comes from) or a model's own (libraryVersion 0, with the version its
// reader gave it), so that a host holding it is found without comparing the
// text.
struct GlobalNamespaceSource {
    const std::string& text;
    std::uint64_t libraryVersion = 0;
    std::uint64_t modelVersion = 0;
};

class TPXScriptEvaluator::Host {
public:
    explicit Host(bool noNamedItem) : noNamedItem_(noNamedItem) {
        // Every text an evaluator runs belongs to a model or a plug-in's
        // templates: it works on the model under evaluation and creates no
        // class that reaches further (files, other models, closing them).
        engine.runtimeContext().scriptTrust = qm::automation::ScriptTrust::untrusted;
        engine.setErrorHandler([this](const qm::vbscript::ScriptErrorReport& report) { handleError(report); });
        if (!noNamedItem)
            engine.addNamedItem(kNamedItem, qm::automation::DispatchPtr(new EvaluateFormObject()), kNamedItemFlags);
    }

    // Loads the script with the global-namespace text and runs its
    // Evaluate_OnLoad and OnUnload; false when either text does not load.
    // `shared`, when given, holds `script`.
    bool load(const std::string& script, const GlobalNamespaceSource& globalNamespace,
              const std::shared_ptr<const std::string>* shared) {
        // A template this engine ran before is known by its text, without
        // hashing it for the process-wide cache again.
        KnownScript* known = knownScriptOfText(script);
        const qm::vbscript::ParseResult parsed = known != nullptr
                                                     ? qm::vbscript::ParseResult{known->program, std::nullopt}
                                                     : qm::vbscript::ProgramCache::global().get(script);
        if (known == nullptr && parsed) known = &knownScript(parsed.program, script);
        if (known != nullptr && shared != nullptr) known->sharedText = *shared;
        globalNamespaceLineOffset =
            (known != nullptr ? known->lineBreaks : lineBreaks(script)) + kGlobalNamespaceSeparatorLines;
        if (!defineGlobalNamespace(globalNamespace)) return false;
        pristine_ = false;
        if (engine.addParsed(parsed, kScriptSourceName) != ScriptStatus::Success) return false;
        // A script that declares a name of the global namespace replaces it
        // in this engine; the next run defines the global namespace again.
        if (known != nullptr && !globalNamespaceNames.empty()) {
            if (known->checkedAgainst != globalNamespaceSerial_) {
                known->redefinesGlobalNamespace = declaresAnyOf(*known->program, globalNamespaceNames);
                known->checkedAgainst = globalNamespaceSerial_;
            }
            if (known->redefinesGlobalNamespace) globalNamespaceIntact = false;
        }
        return true;
    }

    void fireLoadEvents() {
        engine.fireEvent(kNamedItem, "OnLoad");
        engine.fireEvent(kNamedItem, "OnUnload");
    }

    // Whether the engine holds exactly this global-namespace text and what
    // the scripts loaded with it left, nothing else of another text.
    bool holds(const GlobalNamespaceSource& source) const {
        if (!globalNamespaceIntact) return false;
        if (source.libraryVersion != 0 && source.libraryVersion == definedLibraryVersion) return true;
        if (source.modelVersion != 0 && source.modelVersion == definedModelVersion) return true;
        return source.text == definedGlobalNamespace;
    }

    // Back to the state right after the global-namespace text was defined
    // in a new engine, for the next evaluator: false when that state is not
    // known (no such text, another text or a redefined name since, a script
    // still running), and the host must go.
    bool returnToBaseline() {
        if (noNamedItem_ || !baselineMarked_ || !globalNamespaceIntact) return false;
        if (!engine.resetToBaseline()) return false;
        engine.setRecursionLimit(qm::vbscript::ScriptEngine::kDefaultRecursionLimit);
        globalNamespaceDefinitions = 1;
        globalNamespaceLineOffset = 0;
        return true;
    }

    // The host was found to hold `source` (see holds) for the load to come.
    void heldSourceChecked(const GlobalNamespaceSource& source) { heldSourceChecked_ = &source; }

    ScriptEngine engine;
    std::uint32_t globalNamespaceDefinitions = 0;

private:
    // Templates come back again and again (one per column): what a load
    // needs to know of each beyond running it is kept by program.
    struct KnownScript {
        std::shared_ptr<const qm::vbscript::Program> program;
        std::uint32_t lineBreaks = 0;
        std::uint64_t checkedAgainst = 0;  // the global-namespace definition it was compared with
        bool redefinesGlobalNamespace = false;
        // The shared text it was last run from: held, so its address names
        // this text alone, and never changed, so it is the program's source.
        std::shared_ptr<const std::string> sharedText;
    };
    static constexpr std::size_t kKnownScripts = 8;

    KnownScript* knownScriptOfText(const std::string& script) {
        for (KnownScript& known : knownScripts_) {
            if (known.sharedText.get() == &script) return &known;
        }
        for (KnownScript& known : knownScripts_) {
            if (known.program->source() == script) return &known;
        }
        return nullptr;
    }

    KnownScript& knownScript(const std::shared_ptr<const qm::vbscript::Program>& program, const std::string& script) {
        for (KnownScript& known : knownScripts_) {
            if (known.program == program) return known;
        }
        if (knownScripts_.size() == kKnownScripts) knownScripts_.erase(knownScripts_.begin());
        knownScripts_.push_back({program, lineBreaks(script), 0, false, nullptr});
        return knownScripts_.back();
    }

    bool defineGlobalNamespace(const GlobalNamespaceSource& source) {
        // A host just taken for holding this text needs no second comparison
        // of the long text.
        if (std::exchange(heldSourceChecked_, nullptr) == &source || holds(source)) {
            // The same text under another name (a model's text read again):
            // the next run knows it by that name.
            if (source.libraryVersion == 0 && source.modelVersion != 0) definedModelVersion = source.modelVersion;
            return true;
        }
        // A copy: the source may be a model's value, which the text's own
        // code could change while it runs.
        const std::string text = source.text;
        globalNamespaceIntact = false;
        globalNamespaceNames.clear();
        ++globalNamespaceSerial_;
        // Only a text defined in a new engine is a state to come back to.
        const bool first = pristine_;
        pristine_ = false;
        if (!text.empty()) {
            ++globalNamespaceDefinitions;
            const qm::vbscript::ParseResult parsed = qm::vbscript::ProgramCache::global().get(text);
            if (engine.addParsed(parsed, kGlobalNamespaceSourceName) != ScriptStatus::Success) return false;
            globalNamespaceNames = declaredGlobalNames(*parsed.program);
        }
        definedGlobalNamespace = text;
        definedLibraryVersion = source.libraryVersion;
        definedModelVersion = source.modelVersion;
        globalNamespaceIntact = true;
        baselineMarked_ = first && engine.markBaseline();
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
        // A run stopped at a limit (of time, of memory, of the length of a
        // string) says which script reached it.
        const bool atTimeLimit = report.number == qm::vbscript::kTimeLimitErrorNumber;
        if (atTimeLimit && report.description == qm::vbscript::kRunTimeLimitErrorDescription) {
            if (ScriptRun* run = ScriptRun::current()) run->noteStopReported();
        }
        const bool atLimit =
            atTimeLimit || report.number == static_cast<std::int32_t>(qm::automation::RuntimeError::OutOfMemory) ||
            report.number == static_cast<std::int32_t>(qm::automation::RuntimeError::OutOfStringSpace);
        if (atLimit && TPXClientContext::currentContext != nullptr) {
            const std::string script = TPXClientContext::currentContext->scriptName();
            if (!script.empty()) details.description += " (" + script + ")";
        }
        details.sourceLine = report.sourceLine;
        TPXScriptErrorHandler::ScriptErrorHandler().HandleError(details);
    }

    bool noNamedItem_;
    const GlobalNamespaceSource* heldSourceChecked_ = nullptr;
    bool pristine_ = true;  // nothing loaded yet
    bool baselineMarked_ = false;
    std::string definedGlobalNamespace;
    std::uint64_t definedLibraryVersion = 0;
    std::uint64_t definedModelVersion = 0;
    std::unordered_set<std::string> globalNamespaceNames;
    std::uint64_t globalNamespaceSerial_ = 1;  // advanced by every definition
    std::vector<KnownScript> knownScripts_;
    bool globalNamespaceIntact = false;
    std::uint32_t globalNamespaceLineOffset = 0;
};

// Engines of evaluators that have gone, each back at its global-namespace
// text, for the next evaluator that runs with that text: nested evaluations
// (a template asking each column for its details) make and drop an
// evaluator per object, and defining the global namespace and laying out
// the templates again for each would cost more than the templates' own work.
// Engines belong to their thread, so each thread keeps its own.
TPXScriptEvaluator::IdleHosts& TPXScriptEvaluator::idleHosts() {
    thread_local IdleHosts hosts;
    return hosts;
}

TPXScriptEvaluator::TPXScriptEvaluator(bool noNamedItem) : noNamedItem_(noNamedItem) {
    TPXScriptErrorHandler& handler = TPXScriptErrorHandler::ScriptErrorHandler();
    if (pendingSink() != nullptr) handler.SetErrorOutput(pendingSink());
    installedSinks().push_back({this, handler.errorOutput()});
}

TPXScriptEvaluator::~TPXScriptEvaluator() {
    // The engine's state goes first: objects it releases may still report
    // errors. An engine that can return to its global namespace is kept for
    // the next evaluator.
    if (host_ != nullptr && host_->returnToBaseline()) {
        IdleHosts& idle = idleHosts();
        if (idle.size() < kMaxIdleHosts) idle.push_back(std::move(host_));
    }
    host_.reset();
    std::vector<SinkEntry>& entries = installedSinks();
    std::erase_if(entries, [this](const SinkEntry& entry) { return entry.evaluator == this; });
    TPXScriptErrorHandler::ScriptErrorHandler().SetErrorOutput(entries.empty() ? nullptr : entries.back().sink);
}

TPXScriptEvaluator::Host& TPXScriptEvaluator::host(const GlobalNamespaceSource* globalNamespace) {
    if (host_ == nullptr) {
        IdleHosts& idle = idleHosts();
        const auto kept = noNamedItem_ || globalNamespace == nullptr
                              ? idle.end()
                              : std::find_if(idle.begin(), idle.end(), [globalNamespace](const auto& candidate) {
                                    return candidate->holds(*globalNamespace);
                                });
        if (kept != idle.end()) {
            host_ = std::move(*kept);
            idle.erase(kept);
            host_->heldSourceChecked(*globalNamespace);
        } else {
            host_ = std::make_unique<Host>(noNamedItem_);
        }
        host_->engine.setRecursionLimit(limits_.callDepth);
    }
    return *host_;
}

std::size_t TPXScriptEvaluator::idleEngines() { return idleHosts().size(); }

void TPXScriptEvaluator::SetErrorOutput(ErrorOutput* sink) { pendingSink() = sink; }

ErrorOutput* TPXScriptEvaluator::PendingErrorOutput() { return pendingSink(); }

bool TPXScriptEvaluator::lastRunRolledBack() const noexcept { return rolledBack_; }

std::chrono::milliseconds hostScriptTimeLimit() {
    constexpr int kLongest = 24 * 60 * 60;
    const int seconds =
        nbx::NBXModel::getIntPref(kScriptTimeLimitSection, kScriptTimeLimitKey, kDefaultScriptTimeLimitSeconds);
    return std::chrono::seconds(seconds < 1 ? kDefaultScriptTimeLimitSeconds : std::min(seconds, kLongest));
}

void TPXScriptEvaluator::SetRunLimits(const ScriptRunLimits& limits) {
    limits_ = limits;
    if (host_ != nullptr) host_->engine.setRecursionLimit(limits.callDepth);
}

std::uint32_t TPXScriptEvaluator::globalNamespaceDefinitions() const noexcept {
    return host_ != nullptr ? host_->globalNamespaceDefinitions : 0;
}

const std::string TPXScriptEvaluator::Evaluate(std::string& text, TPXClientContext& context, bool translateTemplate,
                                               bool load) {
    if (translateTemplate && !TranslateTemplate(text)) {
        rolledBack_ = false;
        return text;
    }
    return Evaluate(std::as_const(text), context, load);
}

const std::string TPXScriptEvaluator::Evaluate(const std::string& script, TPXClientContext& context, bool load) {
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
    // The script works on the model through the context: it stays open.
    const opf::model_hold heldOpen(before);
    bool succeeded = false;
    rolledBack_ = false;
    {
        CurrentContextScope scope(context);
        succeeded = Evaluate(script, load);
    }
    opf::model* after = modelId.is_null() ? nullptr : framework.find_model(modelId);
    if (after != nullptr && !hadTransaction && after->in_transaction()) {
        after->rollback_all_transactions();
        rolledBack_ = true;
        return {};
    }
    if (!succeeded) return {};
    std::string written(context.OutputValue());
    // What a run's caller keeps of its outermost evaluations stays within
    // the budget until the run ends.
    if (ScriptRun* run = ScriptRun::current(); run != nullptr && runsInProgress().depth == 0)
        run->keep(qm::automation::script_memory::heapBytes(written));
    return written;
}

const std::string TPXScriptEvaluator::Evaluate(const std::shared_ptr<const std::string>& script,
                                               TPXClientContext& context, bool load) {
    // A nested run of the same evaluator brings its own text.
    struct SharedScriptScope {
        const std::shared_ptr<const std::string>*& running;
        const std::shared_ptr<const std::string>* outer;
        ~SharedScriptScope() { running = outer; }
    } scope{sharedScript_, std::exchange(sharedScript_, &script)};
    return Evaluate(*script, context, load);
}

bool TPXScriptEvaluator::Evaluate(const std::string& text, bool load) {
    if (text.empty()) return false;
    // Nothing to load: not even plain output.
    if (load && onlyBlanksAndLineEnds(text)) return false;
    TPXClientContext* context = TPXClientContext::currentContext;
    const std::shared_ptr<const std::string>* shared =
        sharedScript_ != nullptr && sharedScript_->get() == &text ? sharedScript_ : nullptr;
    if (shared != nullptr ? !markedSharedTexts().holdMarker(*shared) : !holdsEntryMarker(text)) {
        // Plain text is its own output. The output is a C text: one holding a
        // NUL would end there and leave the rest unwritten.
        if (text.find('\0') != std::string::npos) {
            reportEngineFailure("The text holds a NUL character, which a script cannot carry");
            return false;
        }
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
    using qm::vbscript::DeadlineKind;
    const auto outerDeadline = runs.deadline;
    const DeadlineKind outerKind = runs.deadlineKind;
    auto deadline = outerDeadline;
    DeadlineKind kind = outerKind;
    if (limits_.time) {
        const auto own = std::chrono::steady_clock::now() + *limits_.time;
        if (!deadline || own < *deadline) {
            deadline = own;
            kind = DeadlineKind::Script;
        }
    } else if (!deadline) {
        deadline = std::chrono::steady_clock::now() + hostScriptTimeLimit();
        kind = DeadlineKind::Script;
    }
    if (runs.depth == 0) {
        // The whole run of scripts this one belongs to ends by its deadline.
        if (const ScriptRun* run = ScriptRun::current(); run != nullptr && run->deadline() < *deadline) {
            deadline = run->deadline();
            kind = DeadlineKind::Run;
        }
        applyHostScriptMemoryLimit();
    }
    struct RunScope {
        RunsInProgress& runs;
        std::optional<std::chrono::steady_clock::time_point> outerDeadline;
        DeadlineKind outerKind;
        ~RunScope() {
            --runs.depth;
            runs.deadline = outerDeadline;
            runs.deadlineKind = outerKind;
        }
    } scope{runs, outerDeadline, outerKind};
    ++runs.depth;
    runs.deadline = deadline;
    runs.deadlineKind = kind;

    try {
        if (load) {
            opf::model* model = nullptr;
            if (context != nullptr && !context->ModelId().is_null())
                model = opf::framework::instance().find_model(context->ModelId());
            // Kept while the model is unchanged: every nested evaluation asks
            // again, and the text is long.
            const ModelGlobalNamespaceText own = modelGlobalNamespaceText(model);
            const GlobalNamespaceSource globalNamespace =
                own.text != nullptr
                    ? GlobalNamespaceSource{*own.text, 0, own.version}
                    : GlobalNamespaceSource{libraryGlobalNamespaceText(), libraryGlobalNamespaceVersion()};
            Host& engineHost = host(&globalNamespace);
            engineHost.engine.setDeadline(deadline, kind);
            if (!engineHost.load(text, globalNamespace, shared)) return false;
        } else {
            host(nullptr).engine.setDeadline(deadline, kind);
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
