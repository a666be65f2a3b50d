#include "qm/automation/script_memory.h"

#include <algorithm>
#include <limits>

#include "qm/automation/script_error.h"

namespace qm::automation::script_memory {

namespace detail {
std::atomic<std::int64_t> bytesInUse{0};
std::atomic<std::int64_t> bytesAllowed{static_cast<std::int64_t>(kDefaultLimit)};

void exhausted() { throw ScriptMemoryExhausted(); }
}  // namespace detail

const char* ScriptMemoryExhausted::what() const noexcept { return "the scripts' memory limit is reached"; }

void setLimit(std::size_t bytes) noexcept {
    constexpr std::size_t largest = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() / 2);
    detail::bytesAllowed.store(static_cast<std::int64_t>(bytes == 0 ? kDefaultLimit : std::min(bytes, largest)),
                               std::memory_order_relaxed);
}

std::size_t limit() noexcept { return static_cast<std::size_t>(detail::bytesAllowed.load(std::memory_order_relaxed)); }

std::size_t inUse() noexcept {
    const std::int64_t used = detail::bytesInUse.load(std::memory_order_relaxed);
    return used > 0 ? static_cast<std::size_t>(used) : 0;
}

void ensureStringRoom(std::size_t length) {
    if (length > kMaxStringLength) raise(RuntimeError::OutOfStringSpace);
    ensureRoom(length + 1);
}

void ensureGrowthRoom(const std::string& text, std::size_t more) {
    if (more > kMaxStringLength - std::min(text.size(), kMaxStringLength)) raise(RuntimeError::OutOfStringSpace);
    const std::size_t length = text.size() + more;
    // A string grows to twice its room at least; the old room goes once the
    // text is copied.
    if (length > text.capacity()) ensureRoom(std::max(length, 2 * text.capacity()) + 1);
}

ScriptError outOfMemoryError(const std::bad_alloc& failure) {
    if (dynamic_cast<const ScriptMemoryExhausted*>(&failure) != nullptr) {
        return ScriptError(static_cast<std::int32_t>(RuntimeError::OutOfMemory),
                           "Out of memory: the scripts' memory limit of " + std::to_string(limit() / kMebibyte) +
                               " MiB is reached");
    }
    return ScriptError(RuntimeError::OutOfMemory);
}

}  // namespace qm::automation::script_memory
