#pragma once
// What a page lists of the relations around a table or a view: the
// relations in which it is the parent or the child, and the tables at their
// other ends. Each list holds an object once, in the
// order the model gives (the pages sort them for showing).

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXTableRelations {
public:
    NBXTableRelations() = delete;

    // The property of a parent table that lists the relations it is the
    // parent of: its changes are relations coming or going at that end.
    static constexpr std::uint32_t parentToRelations = 100;

    // Tables and views (not their templates); false for null.
    static bool isTableOrView(const opf::object* o);
    // Some column of the table is a foreign-key column.
    static bool hasForeignKeys(const opf::object* table);
    // The table is owned by another object than the model (a nested table).
    static bool isNested(const opf::object* table);
    static std::vector<opf::object*> childTables(const opf::object* table);
    static std::vector<opf::object*> parentTables(const opf::object* table);
    // The relations that name the table as their parent.
    static std::vector<opf::object*> childRelations(const opf::object* table);
    // The relations the table owns as their child.
    static std::vector<opf::object*> parentRelations(const opf::object* table);

    // The parent columns of the table's foreign keys, and the columns its
    // keys migrate into other tables.
    static std::vector<opf::object*> parentColumnsOfTable(const opf::object* table);
    static std::vector<opf::object*> childColumnsOfTable(const opf::object* table);

    // Around a column of a table or a view: the columns its key migrates
    // into and those migrated into it, the relations that start at it and
    // those that migrate into it, and the keys and indexes that hold it.
    static std::vector<opf::object*> columnChildColumns(const opf::object* column);
    static std::vector<opf::object*> columnParentColumns(const opf::object* column);
    static std::vector<opf::object*> columnChildRelations(const opf::object* column);
    static std::vector<opf::object*> columnParentRelations(const opf::object* column);
    static std::vector<opf::object*> columnKeys(const opf::object* column);
    static std::vector<opf::object*> columnIndexes(const opf::object* column);
};

}  // namespace nbx
