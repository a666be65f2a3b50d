#pragma once

// Process-wide counts of the changes to meta models. A reader that keeps an
// answer about meta types (a type found by id, a property found by name)
// with the counts it was worked out at may use it again while they stay the
// same.

#include <atomic>
#include <cstdint>

#include "opf/wrapping_change_count.h"

// The changes that can give an object another meta type: a meta model gaining
// a type, or being emptied or freed, and a sub-tree of objects moving to
// another owner (into another model). An object keeps the meta type it found
// with the count it found it at (object_impl::meta) and looks it up again
// once the count has moved on. A 32-bit count, held in a word of the object
// that would be padding otherwise; it starts at 1 and never gives 0, so a
// held 0 never matches.
namespace opf::meta_binding_changes {

extern std::atomic<std::uint32_t> count;

inline std::uint32_t current() { return count.load(std::memory_order_acquire); }
inline void note() { step_wrapping_change_count(count); }

}  // namespace opf::meta_binding_changes

// Every change that can alter an attribute value as find_attribute answers it
// (an own value set, reset, removed or read; a base linked or unlinked; a meta
// attribute registered). Starts at 1, so that a held word of 0 never matches.
namespace opf::meta_attribute_changes {

extern std::atomic<std::uint64_t> count;

inline std::uint64_t current() { return count.load(std::memory_order_acquire); }
inline void note() { count.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace opf::meta_attribute_changes

// The properties and hooks of meta types: a property added to or taken from a
// type, or a type's hooks changed, and a type freed. Objects that remember
// where their inherited reads end forget it once this count moved on.
namespace opf::meta_structure_changes {

extern std::atomic<std::uint64_t> count;

inline std::uint64_t current() { return count.load(std::memory_order_acquire); }
inline void note() { count.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace opf::meta_structure_changes
