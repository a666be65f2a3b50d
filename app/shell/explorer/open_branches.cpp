#include "explorer/open_branches.h"

#include <QModelIndex>
#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QPointer>
#include <QTreeView>
#include <memory>
#include <vector>

#include "explorer/explorer_tree_model.h"

namespace qm::shell {

QString branchKey(const QModelIndex& index) {
    QString key;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        key.prepend(at.data(ExplorerTreeModel::KeyRole).toString() + '/');
    return key;
}

QSet<QString> openBranches(QTreeView* view) {
    QSet<QString> keys;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        if (at.isValid() && !view->isExpanded(at)) continue;
        if (at.isValid()) keys.insert(branchKey(at));
        // Only open branches are walked: their items exist already.
        const int rows = view->model()->rowCount(at);
        for (int row = 0; row < rows; ++row) pending.push_back(view->model()->index(row, 0, at));
    }
    return keys;
}

void reopenBranches(QTreeView* view, const QSet<QString>& keys, const QModelIndex& parent) {
    const int rows = view->model()->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex at = view->model()->index(row, 0, parent);
        if (!keys.contains(branchKey(at))) continue;
        view->expand(at);
        reopenBranches(view, keys, at);
    }
}

QSet<QString> selectedBranches(QTreeView* view) {
    QSet<QString> keys;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) keys.insert(branchKey(index));
    return keys;
}

void reselectBranches(QTreeView* view, const QSet<QString>& keys) {
    const QSignalBlocker quiet(view->selectionModel());
    QAbstractItemModel* model = view->model();
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty() && !keys.isEmpty()) {
        const QModelIndex at = pending.back();
        pending.pop_back();
        if (at.isValid() && keys.contains(branchKey(at)))
            view->selectionModel()->select(at, QItemSelectionModel::Select);
        if (at.isValid() && !view->isExpanded(at)) continue;
        for (int row = 0; row < model->rowCount(at); ++row) pending.push_back(model->index(row, 0, at));
    }
}

namespace {

// An item's editor stands on the view's viewport while the rename lasts.
bool renaming(const QTreeView* view) {
    for (const QObject* child : view->viewport()->children())
        if (const auto* editor = qobject_cast<const QWidget*>(child); editor != nullptr && editor->isVisible())
            return true;
    return false;
}

}  // namespace

void remakeWhenNotEditing(QTreeView* view, std::function<void()> remake) {
    if (!renaming(view)) {
        remake();
        return;
    }
    // The editor is still the view's while its commit is told: the tree is
    // made again as soon as the view has closed it (the view's own handler
    // of the delegate's signal runs first, connected when the view was made).
    const QPointer<QTreeView> guarded(view);
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, view,
                             [guarded, once, remake = std::move(remake)] {
                                 QObject::disconnect(*once);
                                 if (guarded != nullptr) remake();
                             });
}

}  // namespace qm::shell
