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

}  // namespace nbx::relations::stand_in
