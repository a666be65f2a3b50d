#pragma once
// The script evaluator: runs the VBScript texts of the system (generation
// templates of the plug-ins, scripts stored in model objects, print headers)
// against a client context and answers what they wrote.
//
//   TPXScriptEvaluator evaluator;
//   TPXClientContext context(table, optionSet);
//   std::string text = "<%Object.Name%>";
//   const std::string written = evaluator.Evaluate(text, context, true, true);
//
// A template ("<%" blocks in literal text) is first translated into a script
// that defines Evaluate_OnLoad; a script is loaded into the evaluator's engine
// together with the global-namespace script (the shared procedures of every
// template), and its Evaluate_OnLoad runs. The global-namespace script is
// parsed once per process and defined once per evaluator; it is defined again
// only when a run loads another global-namespace text or a script that
// redefines one of its names.
//
// Errors of a run (syntax and run-time) are formatted with their position
// and a marker line and go to the error sink installed when the evaluator was
// made; without one they go to the program's message-box handler. Nested
// evaluations (a template asking an object for its statement) run in
// evaluators of their own: the current context and the error sink of the run
// around them are restored when they end.
//
// An evaluator that goes hands its engine, back at the state right after its
// global-namespace text was defined (no script's names, variables or
// objects, Err clear), to the next evaluator of the thread that runs with the
// same text: that one finds the global namespace defined and the templates
// laid out, and otherwise sees what a new engine would show it. An engine
// that cannot return to that state (a script redefined a name of the global
// namespace, another text was defined on top) goes with its evaluator.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace tpx {

class TPXClientContext;
struct GlobalNamespaceSource;

// Where formatted script errors go; the generator of DDL derives one.
class ErrorOutput {
public:
    ErrorOutput() = default;
    ErrorOutput(const ErrorOutput&) = default;
    ErrorOutput& operator=(const ErrorOutput&) = default;
    virtual ~ErrorOutput() = 0;
    // One formatted error text.
    virtual void Output(const std::string& message) = 0;
};

// One error as the engine reports it. Line and character count from 1 in the
// text the engine parsed (a translated template starts with five header
// lines; the global-namespace script counts as following the script after
// three line feeds).
struct ScriptErrorDetails {
    std::string source;
    std::int32_t line = 0;
    std::int32_t character = 0;
    std::int32_t code = 0;
    std::string description;
    std::string sourceLine;
};

// The process-wide formatter of script errors and the sink they go to.
class TPXScriptErrorHandler {
public:
    static TPXScriptErrorHandler& ScriptErrorHandler();

    void SetErrorOutput(ErrorOutput* sink) noexcept { sink_ = sink; }
    ErrorOutput* errorOutput() const noexcept { return sink_; }

    // Formats the error and hands it to the sink; without a sink, to the
    // program's message-box handler (nothing is shown when it has none).
    void HandleError(const ScriptErrorDetails& error) const;

    // "Source: '...'\r\nLine: n\r\nChar: c\r\nError: code '...'\r\n<marker>\r\n<line>",
    // at most 1023 characters.
    static std::string FormatMessage(const ScriptErrorDetails& error);
    // c - 1 hyphens and "v" for a position c from 1 to 254; empty otherwise.
    static std::string MarkerLine(std::int32_t character);

private:
    ErrorOutput* sink_ = nullptr;
};

// The bounds of the runs of one evaluator. Nested evaluations keep the
// deadline of the run around them.
struct ScriptRunLimits {
    // nullopt: none of its own; an outermost run then takes the host's
    // setting (hostScriptTimeLimit), so that no run goes on for ever.
    std::optional<std::chrono::milliseconds> time;
    std::int32_t callDepth = 1000;  // procedure calls nested in one engine
};

// The host's preference that bounds an outermost run with no time limit of
// its own: "Settings", "ScriptTimeLimit", in seconds; a value below 1 gives
// the default, one above a day a day.
inline constexpr const char* kScriptTimeLimitSection = "Settings";
inline constexpr const char* kScriptTimeLimitKey = "ScriptTimeLimit";
inline constexpr int kDefaultScriptTimeLimitSeconds = 60;
std::chrono::milliseconds hostScriptTimeLimit();

class TPXScriptEvaluator {
public:
    // With `noNamedItem` the engine gets no "Evaluate" item, so no script's
    // Evaluate_OnLoad can be started (every caller of the system passes false).
    explicit TPXScriptEvaluator(bool noNamedItem = false);
    ~TPXScriptEvaluator();
    TPXScriptEvaluator(const TPXScriptEvaluator&) = delete;
    TPXScriptEvaluator& operator=(const TPXScriptEvaluator&) = delete;

    // The sink evaluators made from now on send their errors to; null
    // withdraws it (evaluators made afterwards keep the sink of the run
    // around them).
    static void SetErrorOutput(ErrorOutput* sink);
    static ErrorOutput* PendingErrorOutput();

    void SetRunLimits(const ScriptRunLimits& limits);

    // One evaluation with `context` as the current context: what the script
    // wrote, or an empty text when it failed or left a transaction of the
    // context's model open (which is rolled back). With `translateTemplate`
    // a text without a complete template is its own result. `text` may be
    // changed in place (translated).
    const std::string Evaluate(std::string& text, TPXClientContext& context, bool translateTemplate, bool load);
    // The same for a script that needs no translation: the text is only read,
    // so a kept text runs without a copy of its own.
    const std::string Evaluate(const std::string& script, TPXClientContext& context, bool load);
    // The same for a text handed out shared and never changed (a kept
    // template, run once per column): an engine that ran it before knows it
    // by its address instead of comparing the whole text again.
    const std::string Evaluate(const std::shared_ptr<const std::string>& script, TPXClientContext& context, bool load);
    // One evaluation for the current context, which the caller has set. A
    // text without "Evaluate_OnLoad()" is written as it is; without `load`
    // the script loaded last runs again.
    bool Evaluate(const std::string& text, bool load);

    // Template to script, in place; false (text unchanged) when the text
    // holds no "<%" or a "<%" without "%>" after it.
    static bool TranslateTemplate(std::string& text);

    // The library-level global-namespace text: "GlobalNamespace.vbs" of the
    // user's scripts folder, else the built-in text; loaded once per process.
    static bool LoadGlobalNamespaceScript();
    static const std::string GlobalNamespaceValue();
    // Writes the library-level text to "GlobalNamespace.vbs" of the user's
    // scripts folder, where users edit it; false with "Cannot create :" and
    // the path in `message`.
    static bool WriteGlobalNamespaceMasterScripts(std::string& message);

    // Whether the last evaluation with a context rolled back a transaction
    // its script left open.
    bool lastRunRolledBack() const noexcept;
    // How many engines of evaluators that have gone wait on this thread for
    // the next evaluators.
    static std::size_t idleEngines();

    // How often this evaluator has defined a global-namespace text (an
    // engine taken over with its text defined counts once).
    std::uint32_t globalNamespaceDefinitions() const noexcept;

private:
    class Host;
    using IdleHosts = std::vector<std::unique_ptr<Host>>;
    // The engines of evaluators that have gone, back at their global
    // namespace, for the evaluators to come (the running thread's).
    static IdleHosts& idleHosts();
    // The evaluator's engine, made or taken from the idle ones (one that
    // holds `globalNamespace`) on first use.
    Host& host(const GlobalNamespaceSource* globalNamespace);

    bool noNamedItem_;
    // The shared text of the run in progress, if it came shared.
    const std::shared_ptr<const std::string>* sharedScript_ = nullptr;
    ScriptRunLimits limits_;
    bool rolledBack_ = false;
    std::unique_ptr<Host> host_;
};

// Installs the engine behind the domain library's evaluated texts (trigger
// bodies, script-valued properties) and its property-conversion slot (the
// object's "Convert Property" script). The program, or whoever loads the
// engine, calls it once at start-up; uninstall before the library goes.
void installDomainScriptEvaluation();
void uninstallDomainScriptEvaluation();

}  // namespace tpx

// The entry points through which a program evaluates texts of a model without
// the class above. Each makes an evaluator and a context for the object (with
// the model's current forward option set) for the call.
extern "C" {
// The object's string property `propertyId` run as a script (the RTF texts
// 651, 652 and 1109 translated as templates first); false for a null object
// or an empty value.
bool EvaluateScript(opf::object* object, unsigned propertyId, std::string& out);
// `text` run as a script, or with `templateOnly` translated first (a text
// without a template is copied); false only for an empty text.
bool EvaluateStandAloneScript(opf::object* object, std::string& text, std::string& out, bool templateOnly);
// The library-level global-namespace text.
void LoadGlobalNamespace(std::string& out);
}
