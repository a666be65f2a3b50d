#pragma once
// Small stand-ins for operations that other parts of the library do not
// offer yet. Each one names the operation that replaces it.


namespace opf {
class object;
}

namespace nbx::relations::stand_in {

// The column's own reaction to joining a relation whose parent end is
// mandatory: it becomes NOT NULL unless it already is. Until the column's
// hook on an inserted 306 Relations element does this.
[[nodiscard]] bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation);

// Whether the object depends on deep inheritance: a local, non-empty 1226
// Inheritence Dependent Parents. Until the deep-inheritance services give
// NBXDeepInh::isDeepInhDependent.
bool isDeepInhDependent(const opf::object* o);
// The child of `o` that corresponds to `template_child`, a child of the
// object `o` copies or inherits from: one of the same type that inherits from
// it, else one of the same type and name. Until the deep-inheritance
// services give NBXDeepInh::matchingChild.
opf::object* matchingChild(const opf::object* o, const opf::object* template_child);

}  // namespace nbx::relations::stand_in
