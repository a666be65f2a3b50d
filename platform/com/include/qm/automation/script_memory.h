#pragma once
// The memory budget of the scripts: one bound, for the whole process, on the
// memory script values hold at once (the heap of strings, the elements of
// arrays, the entries of dictionaries, the objects of script classes, the
// output the scripts wrote), so that no script can grow the process past it,
// however it builds its values.
//
// What holds such memory accounts for it here: charge() when it takes
// memory, release() when it gives it back, the same number of bytes. Code
// about to make something of a size a script chose asks first: ensureRoom()
// throws ScriptMemoryExhausted, a std::bad_alloc that a script sees as its
// error 7 "Out of memory", when the bytes would take the total past the
// limit, before anything is allocated. A string longer than the language
// allows (kMaxStringLength bytes, so that Len always fits a Long) is error
// 14 "Out of string space" instead, whatever the budget.
//
// The total is shared by every thread (a generation and the window's display
// scripts spend the same budget); the limit is the host's setting.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace qm::automation {

class ScriptError;

namespace script_memory {

inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;
inline constexpr std::size_t kDefaultLimit = 512 * kMebibyte;
// The longest string, in UTF-8 bytes: about the 2^30 characters a VBScript
// string (2^31 bytes of UTF-16) holds. A character takes at least a byte, so
// no string's Len passes it.
inline constexpr std::size_t kMaxStringLength = std::size_t{1} << 30;

// What ensureRoom() throws: the allocation the script asked for would take
// the scripts past their budget.
class ScriptMemoryExhausted : public std::bad_alloc {
public:
    const char* what() const noexcept override;
};

namespace detail {
extern std::atomic<std::int64_t> bytesInUse;
extern std::atomic<std::int64_t> bytesAllowed;
[[noreturn]] void exhausted();
}  // namespace detail

// The limit for every script of the process from now on (0 takes the
// default). Lowering it below what is in use fails the next allocations,
// frees nothing.
void setLimit(std::size_t bytes) noexcept;
std::size_t limit() noexcept;
// The bytes accounted now.
std::size_t inUse() noexcept;

inline void charge(std::size_t bytes) noexcept {
    if (bytes != 0) detail::bytesInUse.fetch_add(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}
inline void release(std::size_t bytes) noexcept {
    if (bytes != 0) detail::bytesInUse.fetch_sub(static_cast<std::int64_t>(bytes), std::memory_order_relaxed);
}

// Throws ScriptMemoryExhausted when `bytes` more would pass the limit.
inline void ensureRoom(std::size_t bytes) {
    const std::int64_t used = detail::bytesInUse.load(std::memory_order_relaxed);
    const std::int64_t allowed = detail::bytesAllowed.load(std::memory_order_relaxed);
    if (bytes > static_cast<std::size_t>(allowed) ||
        static_cast<std::int64_t>(bytes) > allowed - used)
        detail::exhausted();
}

// Before a string of `length` bytes is made: error 14 beyond the
// language's limit, else room for its heap (ensureRoom).
void ensureStringRoom(std::size_t length);

// The heap a string holds, as the budget counts it: nothing while it fits
// the string object itself, its capacity and terminator beyond.
inline std::size_t heapBytes(const std::string& text) noexcept {
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

// Before `text` grows by `more` bytes past its room: as ensureStringRoom,
// for the room a string grows to.
void ensureGrowthRoom(const std::string& text, std::size_t more);

// Appends `piece` to a string a script is building, asking the budget for
// the room the string grows to first.
inline void appendText(std::string& text, std::string_view piece) {
    if (piece.size() > text.capacity() - text.size()) ensureGrowthRoom(text, piece.size());
    text.append(piece);
}

// The script error an allocation failure is for the script: 7, saying so
// when the budget refused it.
ScriptError outOfMemoryError(const std::bad_alloc& failure);

// Holds `bytes` of the budget while it lives (asked for with ensureRoom
// first): for what a script builds outside the values that account for
// themselves.
class Reservation {
public:
    Reservation() = default;
    explicit Reservation(std::size_t bytes) { resize(bytes); }
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    ~Reservation() { release(bytes_); }
    // Grows (asking first) or shrinks the bytes held.
    void resize(std::size_t bytes) {
        if (bytes > bytes_) ensureRoom(bytes - bytes_);
        if (bytes > bytes_) {
            charge(bytes - bytes_);
        } else {
            release(bytes_ - bytes);
        }
        bytes_ = bytes;
    }
    std::size_t bytes() const noexcept { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

}  // namespace script_memory
}  // namespace qm::automation
