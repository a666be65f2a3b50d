#pragma once
// Selecting model objects in an explorer tree from outside: the branches on
// each object's path are opened (their items made on the way) and the
// object's item is selected; objects the tree does not show are skipped.

#include <vector>

class QTreeView;

namespace opf {
class object;
}

namespace qm::shell {

// Replaces the tree's selection by the items of the objects; an empty list
// deselects all. The first item found is scrolled into view.
void selectObjectsInTree(QTreeView* tree, const std::vector<opf::object*>& objects);

}  // namespace qm::shell
