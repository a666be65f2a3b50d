// Class_Terminate: when it runs.
//
// A script object's last reference may go anywhere: in the middle of an
// assignment, of ReDim or Erase, inside a dictionary's Remove, while a
// procedure's locals are destroyed. Its terminator may change that very
// container (`ReDim arr(5)` while `arr` releases its elements), so it never
// runs there. The object is kept in a queue instead, and its terminator runs
// at the next safe point (see Interpreter::runPendingTerminators), in the
// order the objects were released; when no script code runs at all (the host
// let the object go) it runs at once.

#include <new>

#include "qm/automation/release_queue.h"
#include "qm/automation/script_memory.h"

#include "class_instance.h"
#include "interpreter.h"

namespace qm::vbscript::detail {

void Interpreter::terminateLater(DispatchPtr object) {
    pendingTerminations_.push_back(std::move(object));
    if (!runningCode()) runPendingTerminators();
}

void Interpreter::runPendingTerminators() {
    // A terminator's own statements are safe points too; the loop below goes
    // on with whatever they release, so they must not start a loop of their own.
    if (runningTerminators_) return;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(runningTerminators_);
    while (!pendingTerminations_.empty()) {
        const DispatchPtr object = std::move(pendingTerminations_.front());
        pendingTerminations_.pop_front();
        runTerminator(static_cast<ClassInstance&>(*object));
    }
}

void Interpreter::runPendingTerminatorsToTheEnd() noexcept {
    while (!runningTerminators_ && !pendingTerminations_.empty()) {
        try {
            runPendingTerminators();
        } catch (...) {  // NOLINT: the object that threw is done; the others still run
        }
    }
}

// Nobody called the terminator, so its errors go to the host, and the code
// that released the object goes on. An error not pinned to a statement of the
// terminator is placed at its declaration.
void Interpreter::runTerminator(ClassInstance& object) {
    const ProcedureLayout& terminate = *object.info().terminate;
    auto pinned = [&terminate](const ScriptError& error) {
        const ProgramUnit& unit = *terminate.unit;
        return PositionedError{error, unit.program, unit.sourceName, terminate.decl->pos};
    };
    // The end of the object may have started this run, and what the
    // terminator lets go must end at once, as anywhere else in a script.
    const automation::FreshReleases fresh;
    try {
        invokeProcedure(terminate, &object, {});
    } catch (const PositionedError& error) {
        if (terminatorErrors) terminatorErrors(error);
    } catch (const ScriptError& error) {
        if (terminatorErrors) terminatorErrors(pinned(error));
    } catch (const std::bad_alloc& failure) {
        if (terminatorErrors) terminatorErrors(pinned(automation::script_memory::outOfMemoryError(failure)));
    }
}

}  // namespace qm::vbscript::detail
