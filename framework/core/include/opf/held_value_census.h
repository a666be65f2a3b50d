#pragma once
// Whether any object may hold a local value of a property, answered without
// a read. A hook that acts only on objects carrying a rare flag (one most
// models never set) would otherwise read the flag through the object's
// templates on every change of every object. The stores of values count, as
// values enter and leave them, the values of the one property watched, in
// every object of the process (objects kept for undo and those of other
// models included): a count of zero means no object holds one, locally or
// through the objects it inherits from.

#include <cstdint>

namespace opf::held_value_census {

// Starts counting the values of `id`. To be called before any object holds a
// value of it (the domain calls it as its library loads). One property is
// watched: a call for another one once a property is watched answers false
// and changes nothing.
bool watch(std::uint32_t id);

// False only when `id` is watched and no store holds a value of it. Also true
// while a run of hooks is being recorded for replay (template_take.h), so
// that the reads it would have made are recorded as before.
bool may_be_held(std::uint32_t id);

}  // namespace opf::held_value_census
