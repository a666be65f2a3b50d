#pragma once
// The Script Explorer's item commands: "&Run" a script (its output shown
// when it wrote any), "&Save To Disk" a script or a category's folder,
// "&Save Recursively To Disk" a category with everything in it, "&Refresh
// From Disk" a category from its folder (one undoable change), and "New
// S&cript" in a category that is not an external one.
//
// Everything saved goes below the user's scripts folder: a name that is not
// one plain file name is cleaned first (script_file_names.h), and a script
// saved under a cleaned name keeps its text in the model too, since its
// path in the model cannot reach that file.

#include <QObject>
#include <memory>
#include <string>

#include "explorer_item_commands.h"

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

namespace script_command {
inline constexpr int run = 32983;
inline constexpr int saveToDisk = 32984;
inline constexpr int saveRecursively = 32985;
inline constexpr int refreshFromDisk = 32986;
inline constexpr int newScript = 32987;
}  // namespace script_command

// The tree's menu shows these entries first, then the ones every explorer
// tree has (explorer_item_commands.h).
class ScriptCommands : public QObject, public OwnItemEntries {
    Q_OBJECT
public:
    ScriptCommands(QTreeView* view, shell::ExplorerTreeModel* model);

    // A menu of the item's own entries alone (null for an item without object).
    std::unique_ptr<QMenu> buildMenu(const QModelIndex& item);
    void addOwnEntries(QMenu& menu, const QModelIndex& item) override;
    // Runs the command on the selected item; false when it did nothing or failed.
    bool run(int command) override;

    // Writes the script's text, or makes the category's folder, below the
    // user's scripts folder; false with `error` set.
    static bool saveToDisk(opf::object* object, std::string& error);
    static bool saveRecursively(opf::object* category, std::string& error);

private:
    opf::object* selectedObject() const;

    QTreeView* view_;
    shell::ExplorerTreeModel* model_;
};

}  // namespace qm::explorer
