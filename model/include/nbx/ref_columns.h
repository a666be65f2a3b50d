#pragma once
// REF columns as the column page shows them: whether a column's datatype is
// a REF, the object type it refers to, its REF constraint (-1 for none, 0
// SCOPE IS, 1 WITH ROWID, 2 REFERENCES), its scope table, the tables and
// views typed by an object type, and the referential constraint of a column.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXRefColumns {
public:
    NBXRefColumns() = delete;

    static bool isRef(const opf::object* column);
    static opf::object* refType(const opf::object* column);
    static std::int16_t refConstraintType(const opf::object* column);
    static opf::object* refScopeTable(const opf::object* column);
    // The root's tables and views typed by the object type, in child order.
    static std::vector<opf::object*> tablesOfType(const opf::object* root, const opf::object* objectType);
    // The REF relation the column keeps, or null.
    static opf::object* refRelation(const opf::object* column);
};

}  // namespace nbx
