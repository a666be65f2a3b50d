#pragma once
// The script host interface: one persistent VBScript engine per host.
//
//   ScriptEngine engine;
//   engine.setErrorHandler([](const ScriptErrorReport& e) { ... });
//   engine.addNamedItem("Evaluate", formObject, kNamedItemVisible | kNamedItemIsSource);
//   engine.addText(scriptText, "template");          // parses, defines, runs global code
//   engine.fireEvent("Evaluate", "OnLoad");           // runs Evaluate_OnLoad if defined
//
// Texts added to one engine share one global namespace, as script blocks of
// one page do: a later text sees the variables, procedures and classes of the
// earlier ones, and a procedure defined again replaces the earlier one (so
// the Evaluate_OnLoad of the text added last is the one an event runs).
//
// Every text is parsed once: the process-wide ProgramCache hands the same
// immutable Program to every engine that adds or evaluates the same text.
//
// Errors. A syntax error stops the text before anything of it runs; a
// run-time error that the script does not handle (On Error Resume Next) ends
// the current call. Both reach the error handler as one ScriptErrorReport and
// make the call answer ScriptStatus::SyntaxError or ScriptStatus::RuntimeError.
// Output a script wrote before a run-time error stays written.
//
// Lifetime. Objects are released exactly when their last reference goes:
// `Set x = Nothing`, a procedure's locals when it returns, reset() and the
// destructor for everything else. A script class's Class_Terminate runs right
// after the statement, call or return that released its object (at once when
// the host releases it), never while a variable, array or dictionary is half
// way through the change that released it; what the terminator stores there
// wins. An error that ends a Class_Terminate reaches the error handler like
// any run-time error, but ends nothing: the call that released the object
// goes on. The engine is single-threaded: all calls, and every object the
// scripts touch, belong to the thread that uses the engine.
//
// Sandbox. Scripts reach nothing outside the engine but the objects the host
// hands them (named items) and the classes of the ClassRegistry that
// CreateObject finds; there is no file system, process or network object.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qm/automation/dispatch.h"
#include "qm/automation/variant.h"
#include "qm/vbscript/runtime/context.h"

namespace qm::vbscript {

struct ParseResult;

enum class ScriptStatus {
    Success,
    SyntaxError,   // the text did not parse; nothing of it ran
    RuntimeError,  // an unhandled run-time error ended the call
};

enum class ScriptErrorKind { Syntax, Runtime };

// One error as the host receives it. Line and column are 1-based positions in
// the text named by sourceName (the name given to addText; "eval" for a text
// given to evaluate()); the column counts characters. For a run-time error
// they are those of the statement that failed, in the innermost procedure.
struct ScriptErrorReport {
    ScriptErrorKind kind = ScriptErrorKind::Runtime;
    std::int32_t number = 0;  // Err.Number: 1002, 13, 500, ...
    std::string description;  // "Syntax error", "Type mismatch", ...
    std::string source;       // "VBScript compilation error", "VBScript runtime error", or Err.Source
    std::string sourceName;   // the text's name given by the host
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string sourceLine;  // the text of that line, without its line end
};

using ScriptErrorHandler = std::function<void(const ScriptErrorReport&)>;

// The error a script stopped at its deadline reports (the failure code of an
// aborted operation, as Err.Number shows it).
inline constexpr std::int32_t kTimeLimitErrorNumber = static_cast<std::int32_t>(0x80004004u);
inline constexpr std::string_view kTimeLimitErrorDescription = "The script ran longer than its time limit";
// The same error when the deadline was the one of the whole run of scripts
// the script belongs to (a generation, a batch run).
inline constexpr std::string_view kRunTimeLimitErrorDescription =
    "The run of scripts ran longer than its time limit";

// Whose time a deadline ends: the script's own, or that of the run around it.
enum class DeadlineKind { Script, Run };

// Flags of addNamedItem, with the values hosts of the platform used.
inline constexpr std::uint32_t kNamedItemVisible = 0x2;   // scripts see it by name
inline constexpr std::uint32_t kNamedItemIsSource = 0x4;  // its events run <item>_<event> procedures

class ScriptEngine {
public:
    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    void setErrorHandler(ScriptErrorHandler handler);

    // Clock, MsgBox and InputBox hooks of the built-in functions; every hook
    // left empty answers headlessly (MsgBox: vbOK, InputBox: the default).
    runtime::RuntimeContext& runtimeContext() noexcept;

    // Deepest nesting of procedure calls, Execute and Eval; one more raises 28
    // "Out of stack space" in the script. Independently of it, a script that
    // nearly exhausts its thread's stack (deep recursion on a small worker
    // stack, a sanitizer build) gets error 28 too, never a crash.
    static constexpr std::int32_t kDefaultRecursionLimit = 1000;
    void setRecursionLimit(std::int32_t depth) noexcept;
    std::int32_t recursionLimit() const noexcept;

    // A script still running at `deadline` is stopped: the call in progress
    // answers RuntimeError with kTimeLimitErrorNumber, which On Error Resume
    // Next does not catch, reported at the innermost statement that was
    // running (the loop that ran too long), with kTimeLimitErrorDescription,
    // or kRunTimeLimitErrorDescription for a deadline of kind Run. nullopt
    // (the start) runs without a limit. The clock is read now and then, not
    // on every statement.
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline,
                     DeadlineKind kind = DeadlineKind::Script) noexcept;

    // Parses `text` (or takes it from the cache), defines its procedures,
    // classes, variables and constants, then runs its global code.
    ScriptStatus addText(std::string_view text, std::string_view sourceName = "script");
    // The same for a text the host parsed already (ProgramCache::get), so a
    // text loaded again and again is not looked up twice per load.
    ScriptStatus addParsed(const ParseResult& parsed, std::string_view sourceName = "script");

    // Makes `object` a global of the scripts under `name` (with
    // kNamedItemVisible). With kNamedItemIsSource, fireEvent(name, ...) runs
    // the procedure `<name>_<event>`. An existing item of that name is replaced.
    void addNamedItem(std::string_view name, automation::DispatchPtr object, std::uint32_t flags);

    // Runs `<item>_<event>` with the arguments when the scripts define it and
    // `item` was added with kNamedItemIsSource; Success without running anything
    // otherwise.
    ScriptStatus fireEvent(std::string_view item, std::string_view event,
                           std::span<const automation::Variant> arguments = {});

    // Calls a global Sub or Function by name; `result` receives a Function's
    // value. A name that is no procedure is run-time error 35.
    ScriptStatus callProcedure(std::string_view name, std::span<const automation::Variant> arguments = {},
                               automation::Variant* result = nullptr);

    // Evaluates one expression in the global scope, as the script's Eval does.
    ScriptStatus evaluate(std::string_view expression, automation::Variant& result);

    // Whether the global namespace holds a procedure of that name.
    bool hasProcedure(std::string_view name) const;

    // Discards every text, variable, class and named item and releases every
    // object (running Class_Terminate); the engine is then as new, keeping its
    // error handler, hooks and recursion limit. Objects of script classes that
    // the host still holds keep their data but no longer run code (440).
    // Called from inside a running script (by a host object), reset() and
    // close() do nothing: the running code still needs its state.
    void reset();
    // reset(), after which every call answers RuntimeError without running.
    void close();

    // A host that runs many short scripts on top of the same library text
    // marks the state after adding the library as the baseline, and returns
    // to it between scripts instead of making a new engine: the procedures,
    // classes and constants defined so far, and the named items, stay (with
    // what the engine learnt running them); every name defined later goes,
    // its objects released as reset() releases them, and Err, Rnd and the
    // deadline are as new. markBaseline() is refused (false) while a global
    // variable exists, since its value could not be restored, and while a
    // script runs. resetToBaseline() is refused (false) without a baseline,
    // while a script runs, and when a later text, Execute or named item
    // defined a baseline name again; after a refusal only reset() and the
    // destructor give a known state. reset() forgets the baseline.
    bool markBaseline();
    bool resetToBaseline();

    // The last error reported, for hosts that do not install a handler.
    const std::optional<ScriptErrorReport>& lastError() const noexcept;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm::vbscript
