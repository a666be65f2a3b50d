#pragma once
// What the pages of a DB2 LUW table's row organisation ask of the model: the
// columns a multidimensional-clustering dimension or a range-clustered key
// sequence may use, and where a column stands in a dimension's list.

#include <cstdint>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXDB2Organization {
public:
    NBXDB2Organization() = delete;

    static bool isDimension(const opf::object* o);
    static bool isKeySequence(const opf::object* o);
    // A column that may cluster a dimension: one an index may hold, and no
    // row-change timestamp.
    static bool canBeDimensionColumn(const opf::object* column);
    // A NOT NULL column of an integral type (SMALLINT, INT, INTEGER, BIGINT).
    static bool canBeInKeySequence(const opf::object* column);
    // The column a key sequence ranges over; null when none.
    static opf::object* keySequenceColumn(const opf::object* keySequence);
    static bool keySequenceUsesColumn(const opf::object* keySequence, const opf::object* column);
    // The column's place in the object's Columns list; -1 when not listed.
    static std::int32_t columnPosition(const opf::object* o, const opf::object* column);
};

}  // namespace nbx
