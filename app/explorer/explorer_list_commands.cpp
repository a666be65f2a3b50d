#include "explorer_list_commands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include "diagram_item_commands.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::explorer {

ExplorerListCommands::ExplorerListCommands(QTreeView* view, shell::ExplorerTreeModel* model)
    : QObject(view), view_(view), model_(model) {}

void ExplorerListCommands::addOwnEntries(QMenu& menu, const QModelIndex& item) {
    const opf::object* object = model_->objectAt(item);
    if (object == nullptr) return;
    QAction* action = nullptr;
    // A folder takes new lists; a list is reworked by the wizard.
    if (nbx::NBXExplorerLists::isFolder(object)) {
        action = menu.addAction("New Explorer &List");
        action->setData(explorer_list_command::newExplorerList);
    } else if (object->type() == nbx::meta_type::explorer_list) {
        action = menu.addAction("Edit With &Wizard");
        action->setData(explorer_list_command::editWithWizard);
        action->setEnabled(shell::explorerListWizardRegistered());
    }
}

bool ExplorerListCommands::run(int command) {
    const QModelIndex current = view_->currentIndex();
    opf::object* object = current.isValid() && view_->selectionModel()->isSelected(current)
                              ? model_->objectAt(current)
                              : nullptr;
    if (object == nullptr || object->model() == nullptr) return false;
    switch (command) {
    case explorer_list_command::newExplorerList:
        if (!nbx::NBXExplorerLists::isFolder(object)) return false;
        if (shell::explorerListWizardRuns()) return shell::runExplorerListWizard(object->model(), object, nullptr);
        return DiagramItemCommands::createUnder(object, nbx::meta_type::explorer_list);
    case explorer_list_command::editWithWizard:
        if (object->type() != nbx::meta_type::explorer_list) return false;
        return shell::runExplorerListWizard(object->model(), object->owner(), object);
    default: return false;
    }
}

}  // namespace qm::explorer
