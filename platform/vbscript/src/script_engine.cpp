// The host interface over the interpreter: error reports and call statuses.

#include "qm/vbscript/script_engine.h"
#include "qm/automation/script_memory.h"

#include <new>

#include "interpreter.h"
#include "qm/vbscript/program_cache.h"

namespace qm::vbscript {

using automation::ScriptError;
using automation::Variant;
using detail::PositionedError;

class ScriptEngine::Impl {
public:
    // The handler and the last error outlive the interpreter, whose end may
    // still run script code (Class_Terminate).
    ScriptErrorHandler handler;
    std::optional<ScriptErrorReport> lastError;
    detail::Interpreter interpreter;
    bool closed = false;
    std::int32_t running = 0;  // host calls in progress (a host object may call back)

    void report(ScriptErrorReport report) {
        lastError = report;
        if (handler) handler(*lastError);
    }

    void reportSyntax(const SyntaxError& error, std::string_view sourceName) {
        ScriptErrorReport r;
        r.kind = ScriptErrorKind::Syntax;
        r.number = error.code();
        r.description = error.description;
        r.source = error.source;
        r.sourceName = std::string(sourceName);
        r.line = error.line;
        r.column = error.column;
        r.sourceLine = error.sourceLine;
        report(std::move(r));
    }

    void reportPositioned(const PositionedError& error) {
        ScriptErrorReport r;
        r.kind = ScriptErrorKind::Runtime;
        r.number = error.error.number();
        r.description = error.error.description();
        r.source = error.error.source();
        r.sourceName = error.sourceName;
        r.line = error.pos.line;
        r.column = error.pos.column;
        r.sourceLine = std::string(error.program->lineText(error.pos.line));
        report(std::move(r));
    }

    void reportRuntime(const ScriptError& error, std::string_view sourceName) {
        ScriptErrorReport r;
        r.kind = ScriptErrorKind::Runtime;
        r.number = error.number();
        r.description = error.description();
        r.source = error.source();
        r.sourceName = std::string(sourceName);
        report(std::move(r));
    }

    // Runs one host call; an error that leaves it is reported here. Exceptions
    // of other kinds thrown by host objects (a runner's quit signal) pass on.
    template <class Body>
    ScriptStatus run(std::string_view sourceName, Body&& body) {
        if (closed) return ScriptStatus::RuntimeError;
        struct Running {
            std::int32_t& count;
            explicit Running(std::int32_t& c) : count(c) { ++count; }
            ~Running() { --count; }
        } running_scope(running);
        ScriptStatus status = reported(sourceName, body) ? ScriptStatus::Success : ScriptStatus::RuntimeError;
        // What the call released last (an Eval's temporary, the locals an error
        // ended) terminates before the host goes on; a terminator stopped at
        // the deadline is reported as the call's own error.
        if (!reported(sourceName, [this] { interpreter.runPendingTerminators(); })) status = ScriptStatus::RuntimeError;
        return status;
    }

    // Runs `body`; false when an error ended it, which is reported.
    template <class Body>
    bool reported(std::string_view sourceName, Body&& body) {
        try {
            body();
            return true;
        } catch (const PositionedError& error) {
            reportPositioned(error);
        } catch (const ScriptError& error) {
            reportRuntime(error, sourceName);
        } catch (const std::bad_alloc& failure) {
            reportRuntime(automation::script_memory::outOfMemoryError(failure), sourceName);
        } catch (const detail::TimeLimitExceeded& stopped) {
            const ScriptError error(kTimeLimitErrorNumber,
                                    std::string(interpreter.deadlineKind == DeadlineKind::Run
                                                    ? kRunTimeLimitErrorDescription
                                                    : kTimeLimitErrorDescription));
            if (stopped.program != nullptr) {
                reportPositioned(PositionedError{error, stopped.program, stopped.sourceName, stopped.pos});
            } else {
                reportRuntime(error, sourceName);
            }
        }
        return false;
    }
};

ScriptEngine::ScriptEngine() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.interpreter.terminatorErrors = [&impl](const PositionedError& error) { impl.reportPositioned(error); };
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::setErrorHandler(ScriptErrorHandler handler) { impl_->handler = std::move(handler); }

runtime::RuntimeContext& ScriptEngine::runtimeContext() noexcept { return impl_->interpreter.runtime(); }

void ScriptEngine::setRecursionLimit(std::int32_t depth) noexcept {
    impl_->interpreter.recursionLimit = depth < 1 ? 1 : depth;
}

std::int32_t ScriptEngine::recursionLimit() const noexcept { return impl_->interpreter.recursionLimit; }

void ScriptEngine::setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline,
                               DeadlineKind kind) noexcept {
    impl_->interpreter.deadline = deadline;
    impl_->interpreter.deadlineKind = kind;
}

ScriptStatus ScriptEngine::addText(std::string_view text, std::string_view sourceName) {
    if (impl_->closed) return ScriptStatus::RuntimeError;
    return addParsed(ProgramCache::global().get(text), sourceName);
}

ScriptStatus ScriptEngine::addParsed(const ParseResult& parsed, std::string_view sourceName) {
    if (impl_->closed) return ScriptStatus::RuntimeError;
    if (!parsed) {
        impl_->reportSyntax(*parsed.error, sourceName);
        return ScriptStatus::SyntaxError;
    }
    return impl_->run(sourceName, [&] { impl_->interpreter.runGlobalText(parsed.program, sourceName); });
}

void ScriptEngine::addNamedItem(std::string_view name, automation::DispatchPtr object, std::uint32_t flags) {
    if (impl_->closed) return;
    impl_->interpreter.defineNamedItem(name, std::move(object), flags);
}

ScriptStatus ScriptEngine::fireEvent(std::string_view item, std::string_view event,
                                     std::span<const Variant> arguments) {
    detail::Interpreter& interpreter = impl_->interpreter;
    const auto fire = [&](const detail::GlobalEntry* source, const detail::GlobalEntry* handler,
                          std::string_view handlerName) {
        if (source == nullptr || !source->present || source->kind != detail::GlobalEntry::Kind::Object ||
            (source->namedItemFlags & kNamedItemIsSource) == 0) {
            return ScriptStatus::Success;
        }
        if (handler == nullptr || !handler->present || handler->kind != detail::GlobalEntry::Kind::Procedure)
            return ScriptStatus::Success;
        return impl_->run(handlerName, [&] { interpreter.callGlobalProcedure(*handler, arguments); });
    };
    // The host fires the same events run after run: their entries are kept.
    if (const detail::EventSite* site = interpreter.eventSite(item, event))
        return fire(site->source, site->handler, site->handlerName);
    std::string handlerName(item);
    handlerName += '_';
    handlerName += event;
    return fire(interpreter.findGlobal(item), interpreter.findGlobal(handlerName), handlerName);
}

ScriptStatus ScriptEngine::callProcedure(std::string_view name, std::span<const Variant> arguments, Variant* result) {
    detail::Interpreter& interpreter = impl_->interpreter;
    return impl_->run(name, [&] {
        const detail::GlobalEntry* entry = interpreter.findGlobal(name);
        if (entry == nullptr || entry->kind != detail::GlobalEntry::Kind::Procedure) {
            throw ScriptError(automation::RuntimeError::SubOrFunctionNotDefined);
        }
        Variant value = interpreter.callGlobalProcedure(*entry, arguments);
        if (result != nullptr) *result = std::move(value);
    });
}

ScriptStatus ScriptEngine::evaluate(std::string_view expression, Variant& result) {
    if (impl_->closed) return ScriptStatus::RuntimeError;
    const ParseResult parsed = detail::Interpreter::parseExpression(expression);
    if (!parsed) {
        impl_->reportSyntax(*parsed.error, "eval");
        return ScriptStatus::SyntaxError;
    }
    return impl_->run("eval", [&] { result = impl_->interpreter.evaluateGlobal(expression); });
}

bool ScriptEngine::hasProcedure(std::string_view name) const {
    const detail::GlobalEntry* entry = impl_->interpreter.findGlobal(name);
    return entry != nullptr && entry->kind == detail::GlobalEntry::Kind::Procedure;
}

void ScriptEngine::reset() {
    // A host object cannot pull the engine's state away from under a running
    // script; such a call has no effect.
    if (impl_->running > 0) return;
    impl_->interpreter.resetState();
}

void ScriptEngine::close() {
    if (impl_->running > 0) return;
    impl_->interpreter.resetState();
    impl_->closed = true;
}

bool ScriptEngine::markBaseline() { return !impl_->closed && impl_->running == 0 && impl_->interpreter.markBaseline(); }

bool ScriptEngine::resetToBaseline() {
    if (impl_->closed || impl_->running > 0 || !impl_->interpreter.resetToBaseline()) return false;
    impl_->lastError.reset();
    return true;
}

const std::optional<ScriptErrorReport>& ScriptEngine::lastError() const noexcept { return impl_->lastError; }

}  // namespace qm::vbscript
