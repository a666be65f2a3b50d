#pragma once
// The tree of the objects that refer to an object ("Used By"), grouped by
// their type. A branch is filled when the user first opens it, and only
// then (opening it again builds nothing). Every item observes its object:
// a deleted object's item goes at once, with its group when that was the
// group's last item, and a change of the property by which an object refers
// re-checks whether it still does. Once a change of the model is over (undo
// and redo included) the tree is built anew with the branches that were
// open, so that a new user appears and a user that no longer refers goes.
// The tree empties when the current model changes.
//
// A group of objects owned by tables (or by their columns) starts with the
// "Prefix Table Name" option: on, its items read "TABLE.NAME", off
// "NAME (TABLE)"; the choice holds for every object of the same type, in
// later runs too (the shared Used By options).

#include <QTreeWidget>
#include <cstdint>
#include <vector>

#include "opf/object.h"
#include "opf/observer.h"

namespace qm::shell {

class CUsedByTree;

class CUsedByTreeItem : public QTreeWidgetItem, public opf::observer {
public:
    enum Kind { objectItem = 0, groupItem = 1, optionItem = 2 };
    // An object item observes its object from here to its destruction.
    CUsedByTreeItem(CUsedByTree& tree, Kind kind, std::uint32_t type, std::uint32_t propertyId, opf::object* object);
    ~CUsedByTreeItem() override;
    CUsedByTreeItem(const CUsedByTreeItem&) = delete;
    CUsedByTreeItem& operator=(const CUsedByTreeItem&) = delete;

    Kind kind() const { return kind_; }
    std::uint32_t metaType() const { return type_; }
    // The property by which the object refers to its parent item's object;
    // 0 for a reference through the inherits-from list.
    std::uint32_t propertyId() const { return propertyId_; }
    opf::object* object() const { return object_; }
    bool filled() const { return filled_; }
    void markFilled() { filled_ = true; }
    // Whether the object still refers to the object of the item above its group.
    bool refersToParent() const;

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    void stopObserving();
    void refreshState();

    CUsedByTree& tree_;
    Kind kind_;
    std::uint32_t type_;
    std::uint32_t propertyId_;
    opf::object* object_;
    bool filled_ = false;
};

class CUsedByTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CUsedByTree(QWidget* parent = nullptr);
    ~CUsedByTree() override;

    // Shows what refers to the object (none: nothing).
    void setObject(opf::object* object);
    // The first top item standing for the object, or none.
    CUsedByTreeItem* findTopItem(const opf::object* object) const;
    // How many branches were built so far.
    int branchesBuilt() const { return branchesBuilt_; }

    // An item's object is gone: the item leaves the tree, with its group
    // when nothing else is left in it (done once the change has been told).
    void removeItemLater(CUsedByTreeItem* item);
    // The item is being destroyed.
    void forgetItem(CUsedByTreeItem* item);

    // Builds the tree anew for the same object, with the same branches open;
    // what the model's change messages ask for, once the change is over.
    void rebuild();
    // The "Prefix Table Name" option of the group, or none when its objects are
    // not owned by tables.
    static CUsedByTreeItem* prefixOptionOf(const QTreeWidgetItem* group);

protected:
    // A tree not shown is built anew when it is shown again.
    void showEvent(QShowEvent* event) override;

signals:
    // The user selected the item of an object.
    void objectSelected(opf::object* object);

private:
    void fill(QTreeWidgetItem* item);
    void removePending();
    void scheduleRebuild();
    void optionToggled(QTreeWidgetItem* item);
    // Names the group's object items as its prefix option says, in order.
    void nameGroupItems(QTreeWidgetItem* group);

    bool rebuildQueued_ = false;
    bool rebuildWhenShown_ = false;
    bool naming_ = false;

    int branchesBuilt_ = 0;
    std::vector<CUsedByTreeItem*> pendingRemovals_;
};

}  // namespace qm::shell
