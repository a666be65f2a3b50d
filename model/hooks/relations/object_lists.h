#pragma once
// Reading the vectors of object references that relations, keys, tables and
// columns keep (a column's 306 Relations, a table's 100 Parent To Relations,
// a key's 312 Columns).

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::relations {

// The objects the vector property references, in order; null elements and
// other values are left out. Empty when the object or the value is missing.
std::vector<opf::object*> references(const opf::object* o, std::uint32_t property_id);

// Whether the vector property references the target.
bool referencesContain(const opf::object* o, std::uint32_t property_id, const opf::object* target);

// Appends the target unless the vector already holds it; the framework
// creates the vector when it is missing.
[[nodiscard]] bool appendReferenceOnce(opf::object* o, std::uint32_t property_id, opf::object* target);

// Deletes the first element that references the target; true when there is none.
[[nodiscard]] bool deleteReference(opf::object* o, std::uint32_t property_id, const opf::object* target);

// A reference property's target, null when unset.
opf::object* referenceOf(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::relations
