#pragma once
// What the user does to an item of an explorer tree directly: the item's
// context menu (New, Cut, Copy, Paste, Delete, Rename, Why Incomplete?,
// Expand All, Collapse All, Go To in Diagram), the keys Return (rename, or open a group),
// Ctrl+Return (a new sibling) and Delete, and renaming by editing the label.
// Every change is one transaction of the model the tree shows. A tree with
// entries of its own (the Diagrams tree, the Script Explorer) has them first
// on the menu, a separator, then these.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>

class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;

namespace opf {
class object;
}  // namespace opf

namespace qm::shell {
class ExplorerTreeModel;
}  // namespace qm::shell

namespace qm::explorer {

namespace item_command {
inline constexpr int newObject = 32857;
inline constexpr int deleteObjects = 32798;
inline constexpr int rename = 32870;
inline constexpr int whyIncomplete = 32890;
inline constexpr int expandAll = 32888;
inline constexpr int collapseAll = 32889;
// Offered where the active diagram shows the item's table, relation or column.
inline constexpr int goToInDiagram = 32891;
inline constexpr int cut = 57635;
inline constexpr int copy = 57634;
inline constexpr int paste = 57637;
}  // namespace item_command

// A tree's own entries of an item's menu, and their commands: before those
// every tree has (a tree with a menu of its own), or right after New (a
// tree that only adds to the common menu).
class OwnItemEntries {
public:
    virtual ~OwnItemEntries() = default;
    // Whether the entries head the menu rather than follow New.
    virtual bool entriesFirst() const { return true; }
    // Whether the selected item has a menu of the tree at all (else the pane's shows).
    virtual bool hasMenuAt(const QModelIndex& item) const {
        (void)item;
        return true;
    }
    // New names no type on the item ("&New").
    virtual bool newIsGeneric(const QModelIndex& item) const {
        (void)item;
        return false;
    }
    // Makes what New of the item makes, when the tree makes it its own way;
    // false: the common New makes an object of the type under the owner.
    virtual bool createNew(const QModelIndex& item, opf::object* owner, std::uint32_t type) {
        (void)item;
        (void)owner;
        (void)type;
        return false;
    }
    // Adds the tree's own entries for the item (none for some items).
    virtual void addOwnEntries(QMenu& menu, const QModelIndex& item) = 0;
    // Runs one of its commands on the selected item; false when it did nothing.
    virtual bool run(int command) = 0;
};

class ExplorerItemCommands : public QObject {
    Q_OBJECT
public:
    // `own` (a QObject too, living as long as the view) gives the tree's own entries.
    ExplorerItemCommands(QTreeView* view, shell::ExplorerTreeModel* model, OwnItemEntries* own = nullptr);

    // The menu of the selected item (null when the item is not the selected one).
    std::unique_ptr<QMenu> buildMenu(const QModelIndex& item);
    void run(int command);

    // Where New of the item makes an object: the owner and the type.
    struct CreationTarget {
        opf::object* owner = nullptr;
        std::uint32_t type = 0;
    };
    CreationTarget creationTarget(const QModelIndex& item) const;
    // The reasons why the item's object (or a group's members) is incomplete; empty when complete.
    QString incompleteReasons(const QModelIndex& item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void requested(const QPoint& at);
    QModelIndex current() const;
    void createNew(const QModelIndex& item);
    void deleteSelected();
    void showWhyIncomplete(const QModelIndex& item);
    bool labelEditOpen() const;

    QTreeView* view_;
    shell::ExplorerTreeModel* model_;
    OwnItemEntries* own_ = nullptr;
    QPointer<QObject> ownObject_;  // guards own_
};

}  // namespace qm::explorer
