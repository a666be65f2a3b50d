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
//
// A group lists at most the tree's maximum of objects (the first by path);
// the tree says when a branch was cut. A user of the tree's own object
// whose use the page can take back (the page's check rule) shows a checked
// box; a click on it is told to the page, which changes the model or puts
// the box back.
//
// Unless it shows only the selected (the users), the tree's own object
// lists its candidates too: every object the page's candidate source says
// could use it, grouped by type, each with a box checked when it uses the
// object; a group's box is checked when all of them do, partly when some
// do, and a click on it is told to the page for the whole group.

#include <QTreeWidget>
#include <cstdint>
#include <functional>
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
    // A candidate that does not use the object is listed as it is, not greyed.
    bool isCandidate() const { return candidate_; }
    void markCandidate() { candidate_ = true; }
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
    bool candidate_ = false;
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
    // The most objects a group lists (at least 1).
    void setMaxItems(int maxItems);
    int maxItems() const { return maxItems_; }
    // Which users of the tree's object get a check box: true when `user`
    // refers to `target` through `propertyId` (0: inherits from it) in a way
    // the page can take back.
    using CheckRule =
        std::function<bool(const opf::object* target, const opf::object* user, std::uint32_t propertyId)>;
    void setCheckRule(CheckRule rule) { checkRule_ = std::move(rule); }
    // The objects of one type that could use the tree's object through the
    // property (0: inheriting from it); `cut` when there were more than the limit.
    struct CandidateGroup {
        std::uint32_t propertyId = 0;
        std::vector<opf::object*> objects;
        bool cut = false;
    };
    using CandidateSource = std::function<std::vector<CandidateGroup>(opf::object* target, int limit)>;
    void setCandidateSource(CandidateSource source) { candidateSource_ = std::move(source); }
    // With only the selected shown: the users the references and heirs do
    // not name (a role through its privileges, an object through its value
    // of a user-defined property), grouped as the candidates are.
    void setUserSource(CandidateSource source) { userSource_ = std::move(source); }
    // A user or candidate whose use the page cannot change is shown
    // disabled: `shownAsIs` with its box as the check rule says,
    // `inheritsDefault` (it takes the model's default template of its type
    // first) partly checked when it uses the object and unchecked when not.
    // A group of such items only shows its state.
    enum class Locked { no, shownAsIs, inheritsDefault };
    using LockRule = std::function<Locked(const opf::object* target, const opf::object* candidate)>;
    void setLockRule(LockRule rule) { lockRule_ = std::move(rule); }
    // Only the users, or the candidates too; the tree is built anew.
    void setShowOnlySelected(bool on);
    bool showOnlySelected() const { return showOnlySelected_; }
    // Puts an item's box back without telling anyone (a refused change).
    void setItemChecked(CUsedByTreeItem* item, bool checked);
    // Opens the tree's object and each of its groups.
    void expandAllGroups();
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
    // A branch left objects out, being at the maximum.
    void limitReached();
    // The user checked or unchecked a user's box.
    void userCheckToggled(CUsedByTreeItem* item, bool checked);
    // The user checked or unchecked a candidate group's box.
    void groupCheckToggled(CUsedByTreeItem* group, bool checked);

private:
    void fill(QTreeWidgetItem* item);
    void removePending();
    void scheduleRebuild();
    void optionToggled(QTreeWidgetItem* item);
    // Names the group's object items as its prefix option says, in order.
    void nameGroupItems(QTreeWidgetItem* group);

    // A candidate group's box: all, some or none of its items checked.
    void showGroupState(QTreeWidgetItem* group);

    int maxItems_ = 2000;
    CheckRule checkRule_;
    CandidateSource candidateSource_;
    CandidateSource userSource_;
    LockRule lockRule_;
    bool showOnlySelected_ = true;
    bool rebuildQueued_ = false;
    bool rebuildWhenShown_ = false;
    bool naming_ = false;

    int branchesBuilt_ = 0;
    std::vector<CUsedByTreeItem*> pendingRemovals_;
};

}  // namespace qm::shell
