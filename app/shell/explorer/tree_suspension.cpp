#include "explorer/tree_suspension.h"

#include <QItemSelectionModel>
#include <QLabel>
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
    // What the user saw stays on screen until the tree shows the model again:
    // a still of the view lies over it (over its header and scroll bars too).
    if (view->isVisible()) {
        still_ = new QLabel(view);
        still_->setObjectName("heldTreeStill");
        still_->setPixmap(view->grab());
        still_->setGeometry(view->rect());
        still_->show();
    }
    const QSignalBlocker quiet(view->selectionModel());
    tree->setModel(nullptr);
}

TreeSuspension::~TreeSuspension() { delete still_; }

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
    delete still_;
}

}  // namespace qm::shell
