#pragma once

// Stepping a 32-bit change count that readers hold beside an answer they
// keep. Such a count starts at 1 and never gives 0, so that a held 0 (the
// word of a reader that keeps nothing) never matches.

#include <atomic>
#include <cstdint>

namespace opf {

inline void step_wrapping_change_count(std::atomic<std::uint32_t>& count) {
    // After 2^32 changes the count comes round to 0, which stands for "none
    // held": it steps over it.
    if (count.fetch_add(1, std::memory_order_acq_rel) + 1 == 0) count.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace opf
