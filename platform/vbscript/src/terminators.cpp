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

void Interpreter::runTerminator(ClassInstance& object) {
    try {
        invokeProcedure(*object.info().terminate, &object, {});
    } catch (const ScriptError&) {
        // Nobody called the terminator, so nobody is told of its errors.
    } catch (const PositionedError&) {
    } catch (const std::bad_alloc&) {}
}

}  // namespace qm::vbscript::detail
