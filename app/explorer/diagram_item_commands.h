#pragma once
// The Diagrams tree's own item commands, on the menu of its selected item
// (before the entries every tree has) and its double click: the model's
// "&New Model Subset" and "New &Model Source"; a subset's "&New Diagram" and
// "&Edit Using Wizard"; a diagram's "&Open", "&Close" (only while its window is open)
// and "&New Display"; a display's "&Activate Display" (when it is not its
// diagram's current one: one change "Change <property name>"). A display
// opened (double click) opens its diagram and becomes its current
// display; a diagram opened so is the window manager's.
// Every change is one transaction of the model the tree shows.
//
// "New &Model Source" stays greyed: the program has no sheet that makes a
// model source. With the model subset wizard registered, "&Edit Using Wizard"
// runs it on the subset, and "&New Model Subset" (as New on a subset) runs it
// for a new one unless the "Dialogs" setting "MdlSbstWzrd" is 0.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "explorer_item_commands.h"

class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {
class ExplorerTreeModel;
}  // namespace qm::shell

namespace qm::explorer {

namespace diagram_command {
inline constexpr int open = 32866;
inline constexpr int close = 32867;
inline constexpr int newModelSubset = 33031;
inline constexpr int newModelSource = 33061;
inline constexpr int editUsingWizard = 33043;
inline constexpr int newDiagram = 33042;
inline constexpr int newDisplay = 33185;
inline constexpr int activateDisplay = 33186;
}  // namespace diagram_command

// New of a model subset under the model: the wizard, or the bare subset.
bool newModelSubset(opf::object* modelObject);

class DiagramItemCommands : public QObject, public OwnItemEntries {
    Q_OBJECT
public:
    DiagramItemCommands(QTreeView* view, shell::ExplorerTreeModel* model);

    // A menu of the item's own entries alone (null when it has none).
    std::unique_ptr<QMenu> buildMenu(const QModelIndex& item);
    void addOwnEntries(QMenu& menu, const QModelIndex& item) override;
    // Runs the command on the selected item; false when it did nothing.
    bool run(int command) override;
    // One "Create New <type>" change; false when refused.
    static bool createUnder(opf::object* owner, std::uint32_t type);

private:
    void displayActivated(const QModelIndex& item);
    opf::object* selectedObject() const;
    bool activateDisplay(opf::object* display);
    static bool isCurrentDisplay(const opf::object* display);

    QTreeView* view_;
    shell::ExplorerTreeModel* model_;
};

}  // namespace qm::explorer
