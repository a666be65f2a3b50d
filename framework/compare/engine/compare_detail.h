#pragma once
// Small helpers shared by the compare engine's sources.

#include <cstdint>
#include <string>

#include "opf/object.h"

namespace opf {

class abstract_property;
class meta_object;

namespace compare_detail {

// The text of the object's Name as its own property read gives it (local or
// inherited, hooks applied); false when it has none.
bool name_text(const object* o, std::string& out);

// Deleted objects (kept alive for undo) never count as partners.
inline bool is_live(const object* o) { return o && o->state() != state_deleted; }

// Whether a value is the Boolean true.
bool is_true(const abstract_property* value);

// The object's meta type in its model's meta model (the application meta
// model for an object outside any model); null for an unknown type.
meta_object* meta_of(const object* o);

}  // namespace compare_detail
}  // namespace opf
