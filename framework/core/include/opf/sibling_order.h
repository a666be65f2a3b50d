#pragma once
// Whether an object has a sibling on either side in the order of names.

namespace opf {

class object;

enum class named_sibling { none, present, unknown };

// Whether, among the owner's children of the object's own type ordered by
// name ignoring case (equal names by their place among them), one stands
// before the object (`previous`) or after it. Answered from the names the
// owner keeps in order as children come, go and are renamed; `unknown`
// where those cannot answer exactly (names inherited or read through
// hooks, others of the object's name at the end asked about, names taken
// by a compare, an object without owner): the caller reads the names.
named_sibling sibling_by_name(const object* o, bool previous);

}  // namespace opf
