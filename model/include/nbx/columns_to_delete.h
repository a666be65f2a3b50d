#pragma once
// The foreign-key columns whose relation is missing: a model check lists
// them, and the host turns them into ordinary columns.

#include <cstddef>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::columns {

// The list of columns to repair (the rest of NBXColumn is the library's own).
class NBXColumnsToDelete {
public:
    NBXColumnsToDelete() = delete;

    // Foreign-key columns whose relation is missing, for the host to turn
    // into ordinary columns after a model check. Filled only by
    // collectColsToDelete; the host empties it once it took the columns.
    static std::vector<opf::object*>& cols_to_delete();
    // Replaces the content of cols_to_delete by the columns (7) of the model
    // that list relations (306) of which none exists any more: what a file
    // holds whose relation was lost while its foreign-key columns still name
    // it. A column that still has one of its relations is left alone. Answers
    // the number of columns listed.
    static std::size_t collectColsToDelete(const opf::model& model);
};

}  // namespace nbx::columns
