#pragma once

// A process-wide count of the changes that can give an object another meta
// type: a meta model gaining a type, or being emptied or freed, and a
// sub-tree of objects moving to another owner (into another model). An
// object keeps the meta type it found with the count it found it at
// (object_impl::meta) and looks it up again once the count has moved on.
// A 32-bit count, held in a word of the object that would be padding
// otherwise; it starts at 1 and never gives 0, so a held 0 never matches.

#include <atomic>
#include <cstdint>

namespace opf::meta_binding_changes {

extern std::atomic<std::uint32_t> count;

inline std::uint32_t current() { return count.load(std::memory_order_acquire); }
inline void note() {
    // After 2^32 changes the count comes round to 0, which stands for "none
    // held": it steps over it.
    if (count.fetch_add(1, std::memory_order_acq_rel) + 1 == 0) count.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace opf::meta_binding_changes
