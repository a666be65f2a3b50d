#include "explorer/tree_suspension.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeView>

#include "explorer/explorer_tree_model.h"
#include "explorer/open_branches.h"

namespace qm::shell {

TreeSuspension::TreeSuspension(QTreeView* view) : view_(view) {
    auto* tree = view != nullptr ? qobject_cast<ExplorerTreeModel*>(view->model()) : nullptr;
    if (tree == nullptr) {
        resumed_ = true;
        return;
    }
    open_ = openBranches(view);
    selected_ = selectedBranches(view);
    viewUpdated_ = view->updatesEnabled();
    view->setUpdatesEnabled(false);
    const QSignalBlocker quiet(view->selectionModel());
    tree->setModel(nullptr);
}

TreeSuspension::~TreeSuspension() {
    if (!resumed_ && view_ != nullptr) view_->setUpdatesEnabled(viewUpdated_);
}

void TreeSuspension::resume(opf::model* model) {
    if (resumed_) return;
    resumed_ = true;
    if (view_ == nullptr) return;
    auto* tree = qobject_cast<ExplorerTreeModel*>(view_->model());
    if (tree != nullptr) {
        const QSignalBlocker quiet(view_->selectionModel());
        tree->setModel(model);
        reopenBranches(view_, open_, {});
        reselectBranches(view_, selected_);
    }
    view_->setUpdatesEnabled(viewUpdated_);
}

}  // namespace qm::shell
