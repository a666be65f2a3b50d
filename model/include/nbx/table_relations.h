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
    static std::vector<opf::object*> childTables(const opf::object* table);
    static std::vector<opf::object*> parentTables(const opf::object* table);
    // The relations that name the table as their parent.
    static std::vector<opf::object*> childRelations(const opf::object* table);
    // The relations the table owns as their child.
    static std::vector<opf::object*> parentRelations(const opf::object* table);
};

}  // namespace nbx
