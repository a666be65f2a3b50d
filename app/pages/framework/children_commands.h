#pragma once
// What the property editor bar asks of the children page in the sheet's
// children mode: its grid's current child, a new child after it, and the
// grid made to show a child or filled again.

namespace opf {
class object;
}

namespace qm::pages {

class ChildrenCommands {
public:
    virtual ~ChildrenCommands() = default;
    // Whether the page shows its grid.
    virtual bool hasChildrenGrid() const = 0;
    // The child of the grid's current row; null without one (the star row).
    virtual opf::object* currentChild() const = 0;
    // A new child right after the current one; no transaction of its own.
    virtual opf::object* createChildAfterCurrent() = 0;
    // Makes the child's row current at its name.
    virtual void showChild(opf::object* child) = 0;
    // Fills the grid again from the owner's children.
    virtual void reloadGrid() = 0;
};

}  // namespace qm::pages
