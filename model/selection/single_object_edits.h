#pragma once
// The edits and questions of one object that the selection edits repeat
// over a selection. They follow the object's own framework interface; the
// richer per-type editability rules plug in here once they exist.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::selection_edits {

// Whether resetting would change anything: the object holds the property
// itself or blocks its inheritance.
bool propertyIsResettable(const opf::object* o, std::uint32_t property_id);
// Whether the object's type declares the property.
bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// Sets "Marked For Deletion" on the object and, depth first, on all its children.
[[nodiscard]] bool markForDeletion(opf::object* o);
// Makes the object inherit from the template: it replaces a single current
// template; a template that inherits from the object is refused.
[[nodiscard]] bool setInheritsFrom(opf::object* o, opf::object* templateObject);

}  // namespace nbx::selection_edits
