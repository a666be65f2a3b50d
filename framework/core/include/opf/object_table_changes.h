#pragma once

// A process-wide count of the changes that can change what a look-up of an
// object by model GUID and id answers: a model opened or closed, a model
// taking another GUID, and an object entering or leaving a model's table of
// ids (created, deleted, brought back by undo or redo, freed with its
// model). A reader that keeps the model and object it found, with the count
// it found them at, may use them again while the count is the same.
// It starts at 1 and never gives 0, so a held 0 never matches.

#include <atomic>
#include <cstdint>

#include "opf/wrapping_change_count.h"

namespace opf::object_table_changes {

extern std::atomic<std::uint32_t> count;

inline std::uint32_t current() { return count.load(std::memory_order_acquire); }
inline void note() { step_wrapping_change_count(count); }

}  // namespace opf::object_table_changes
