#pragma once
// NBXColumnReferences: where a column stands in the column list (312
// Columns) of an object that lists columns, such as a key constraint or a
// column-references object.

#include <cstdint>

namespace opf {
class object;
class vector_property;
}  // namespace opf

namespace nbx::columns {

class NBXColumnReferences {
public:
    NBXColumnReferences() = delete;

    // Answered when the column or object is not in the list.
    static constexpr std::uint32_t not_found = 0xFFFFFFFFu;

    // The index of the element of the object's 312 Columns that references
    // the column; not_found when none does, when the list is empty or absent,
    // or for a null object or column.
    static std::uint32_t columnPosition(const opf::object* o, const opf::object* column);
};

// The first index of the vector whose element references the object;
// not_found when none does (elements that are no references are skipped).
std::uint32_t objectVectorPosition(const opf::vector_property& elements, const opf::object* o);

}  // namespace nbx::columns
