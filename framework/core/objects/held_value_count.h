#pragma once
// The count behind opf/held_value_census.h, kept by the stores of values
// (property_store.h): a compare and a branch per value entering or leaving a
// store, a load and a branch per store cleared.

#include <atomic>
#include <cstdint>

namespace opf::held_value_count {

// Above every property id: while nothing is watched, no id matches.
inline constexpr std::uint64_t nothing_watched = std::uint64_t{1} << 32;

extern constinit std::uint64_t watched;
// Values of the watched property in the stores of all threads' objects.
extern constinit std::atomic<std::int64_t> held;

inline void note_entered(std::uint32_t id) {
    if (std::uint64_t{id} == watched) [[unlikely]]
        held.fetch_add(1, std::memory_order_relaxed);
}

inline void note_left(std::uint32_t id) {
    if (std::uint64_t{id} == watched) [[unlikely]]
        held.fetch_sub(1, std::memory_order_relaxed);
}

// While nothing is held, a store being emptied holds nothing watched either.
inline bool any_held() { return held.load(std::memory_order_relaxed) != 0; }

}  // namespace opf::held_value_count
