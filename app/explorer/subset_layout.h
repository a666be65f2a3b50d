#pragma once
// Tables added to a model subset without a place of their own (dropped on
// its item in a tree) are laid out on the active diagram when it shows that
// subset: among themselves with spacing 40, from the top-left corner of what
// its window shows.

#include <vector>

namespace opf {
class object;
}

namespace qm::explorer {

// Inside the caller's transaction; false when the model refused a position.
// True, doing nothing, when no active diagram shows the subset.
bool layOutAddedInActiveDiagram(const opf::object* subset, const std::vector<opf::object*>& added);

}  // namespace qm::explorer
