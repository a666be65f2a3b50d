#pragma once
// Room left on the current thread's stack.
//
// The recursion limit of the host counts script calls, but how much stack a
// call takes depends on the build (a sanitizer build takes twice as much) and
// on the thread (a worker may have far less than a main thread's 8 MiB). So
// the evaluator also stops, with error 28 "Out of stack space", when the
// thread's stack is nearly used up, wherever the recursion comes from: script
// calls, deeply nested expressions or blocks.

#include <cstdint>

namespace qm::vbscript::detail {

// The lowest address the evaluator lets the stack reach on this thread
// (stacks grow down); 0 when the thread's stack cannot be found.
std::uintptr_t stackLimit() noexcept;

// Whether the stack has reached `limit` (a value of stackLimit() taken on
// this thread).
inline bool stackExhausted(std::uintptr_t limit) noexcept {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < limit;
}

}  // namespace qm::vbscript::detail
