#pragma once
// Whether one object references another, answered from the target's list of
// referrers without copying it (object::referencing_objects makes a sorted
// copy of the whole list).

namespace opf {

class object;

// Whether `referrer` holds a reference to `target`, in a value of its own or
// as an element of a vector value.
bool is_referenced_by(const object& target, const object& referrer);

}  // namespace opf
