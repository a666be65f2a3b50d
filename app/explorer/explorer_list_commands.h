#pragma once
// The objects tree's own entries for explorer folders and lists: a folder's
// "New Explorer &List" (the explorer list wizard for a new list in the
// folder, or the bare list when the wizard is turned off) and a list's
// "Edit With &Wizard" (the wizard reworking that list).

#include <QObject>

#include "explorer_item_commands.h"

class QTreeView;

namespace qm::shell {
class ExplorerTreeModel;
}  // namespace qm::shell

namespace qm::explorer {

namespace explorer_list_command {
inline constexpr int newExplorerList = 33344;
inline constexpr int editWithWizard = 33352;
}  // namespace explorer_list_command

class ExplorerListCommands : public QObject, public OwnItemEntries {
    Q_OBJECT
public:
    ExplorerListCommands(QTreeView* view, shell::ExplorerTreeModel* model);
    // The lists' entries add to the common menu, after New.
    bool entriesFirst() const override { return false; }
    void addOwnEntries(QMenu& menu, const QModelIndex& item) override;
    bool run(int command) override;

private:
    QTreeView* view_;
    shell::ExplorerTreeModel* model_;
};

}  // namespace qm::explorer
