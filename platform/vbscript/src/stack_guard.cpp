#include "stack_guard.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>

namespace qm::vbscript::detail {

namespace {

// Kept free below the limit: enough for a host object's own work, for
// unwinding the error, and for the deepest non-recursive path between two
// checks.
constexpr std::size_t kReserve = 256 * 1024;

std::uintptr_t computeLimit() noexcept {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* address = nullptr;
    std::size_t size = 0;
    const int found = pthread_attr_getstack(&attributes, &address, &size);
    pthread_attr_destroy(&attributes);
    if (found != 0 || address == nullptr) return 0;
    const std::size_t reserve = std::min(kReserve, size / 4);
    return reinterpret_cast<std::uintptr_t>(address) + reserve;
}

}  // namespace

std::uintptr_t stackLimit() noexcept {
    // Finding the stack reads the process's memory map on the main thread, so
    // each thread does it once.
    thread_local const std::uintptr_t limit = computeLimit();
    return limit;
}

}  // namespace qm::vbscript::detail
