#include "selection/explorer_tree_selection.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <unordered_map>

#include "explorer/explorer_tree_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

// The rows below one item, by the object each shows, made once per
// selection so that a category of thousands of members is walked once.
class TreeRowFinder {
public:
    explicit TreeRowFinder(ExplorerTreeModel* model) : model_(model) {}

    QModelIndex childShowing(const QModelIndex& parent, const opf::object* object) {
        auto& rows = rowsBelow(parent);
        auto found = rows.find(object);
        if (found != rows.end()) return model_->index(found->second, 0, parent);
        // A member of a category: the category of the object's type, below the parent.
        const QString categoryKey = QString("c%1").arg(object->type());
        const int count = model_->rowCount(parent);
        for (int row = 0; row < count; ++row) {
            const QModelIndex at = model_->index(row, 0, parent);
            if (model_->objectAt(at) != nullptr || at.data(ExplorerTreeModel::KeyRole).toString() != categoryKey)
                continue;
            auto& members = rowsBelow(at);
            auto member = members.find(object);
            if (member != members.end()) return model_->index(member->second, 0, at);
        }
        return {};
    }

private:
    std::unordered_map<const opf::object*, int>& rowsBelow(const QModelIndex& parent) {
        auto [slot, made] = rows_.try_emplace(parent.internalPointer());
        if (made) {
            const int count = model_->rowCount(parent);
            for (int row = 0; row < count; ++row)
                if (const opf::object* o = model_->objectAt(model_->index(row, 0, parent)))
                    slot->second.emplace(o, row);
        }
        return slot->second;
    }

    ExplorerTreeModel* model_;
    std::unordered_map<const void*, std::unordered_map<const opf::object*, int>> rows_;
};

// The item of the object: down its owners from the model's root.
QModelIndex itemOfObject(TreeRowFinder& finder, ExplorerTreeModel* model, opf::object* object) {
    if (model->model() == nullptr || object == nullptr || object->model() != model->model()) return {};
    const opf::object* root = model->model()->as_object();
    std::vector<opf::object*> path;
    for (opf::object* at = object; at != nullptr && at != root; at = at->owner()) path.push_back(at);
    QModelIndex index;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        index = finder.childShowing(index, *step);
        if (!index.isValid()) return {};
    }
    return index;
}

}  // namespace

void selectObjectsInTree(QTreeView* tree, const std::vector<opf::object*>& objects) {
    auto* model = qobject_cast<ExplorerTreeModel*>(tree->model());
    if (model == nullptr) return;
    TreeRowFinder finder(model);
    QItemSelection items;
    QModelIndex first;
    for (opf::object* o : objects) {
        const QModelIndex index = itemOfObject(finder, model, o);
        if (!index.isValid()) continue;
        if (!first.isValid()) first = index;
        items.select(index, index);
        for (QModelIndex branch = index.parent(); branch.isValid(); branch = branch.parent()) tree->expand(branch);
    }
    tree->selectionModel()->select(items, QItemSelectionModel::ClearAndSelect);
    if (first.isValid()) {
        tree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        tree->scrollTo(first);
    }
}

}  // namespace qm::shell
