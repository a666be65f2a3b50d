#pragma once
// The content of the "Model Explorer" pane: the diagrams tree above the
// model objects tree, in a splitter. Both show the current model, follow
// its changes (keeping the branches the user opened) and report the
// objects the user selects.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"
class QTreeView;
class QModelIndex;

namespace qm::shell {

class ExplorerContextMenu;
class ExplorerTreeModel;
class TreeSuspension;

class ModelExplorer : public QWidget {
    Q_OBJECT
public:
    explicit ModelExplorer(QWidget* parent = nullptr);
    ~ModelExplorer() override;

    QTreeView* diagramsTree() const { return diagramsView_; }
    QTreeView* objectsTree() const { return objectsView_; }
    ExplorerTreeModel* objectsModel() const { return objectsModel_; }
    ExplorerTreeModel* diagramsModel() const { return diagramsModel_; }
    ExplorerContextMenu* contextMenu() const { return contextMenu_; }
    // The trees' open items ("ExpandedTreeItems") as they were when the
    // model last left the pane; empty for any other model. A model's
    // workspace is written once the windows have let it go.
    QByteArray expandedItemsOfLeftModel(const opf::model* model) const {
        return model != nullptr && model == leftModel_ ? leftExpandedItems_ : QByteArray();
    }

public slots:
    void setModel(opf::model* model);
    // Re-reads the model, keeping the open branches and the selection where
    // their objects still exist.
    void refresh();

    // While a wizard merges a compare into the model, both trees are held
    // still (tree_suspension.h): they follow no change and refresh() does
    // nothing. Resumed, they show `model` as it is then, the objects tree
    // limited again to the active diagram's objects when it was asked to be.
    void suspend();
    void resume(opf::model* model);
    bool suspended() const { return !suspensions_.empty(); }

    // Runs a change of the tree's shape (new display options) and opens again
    // the branches that were open, where they still are.
    void reshapeKeepingOpenBranches(QTreeView* view, const std::function<void()>& reshape);

signals:
    void selectionChanged(const std::vector<opf::object*>& objects);

private:
    void reportSelection(QTreeView* from);
    // Re-reads the view's tree, its open branches and selection kept where they still are.
    void remakeKeepingOpenBranches(QTreeView* view);

    ExplorerTreeModel* diagramsModel_ = nullptr;
    ExplorerTreeModel* objectsModel_ = nullptr;
    QTreeView* diagramsView_ = nullptr;
    QTreeView* objectsView_ = nullptr;
    ExplorerContextMenu* contextMenu_ = nullptr;
    std::vector<std::unique_ptr<TreeSuspension>> suspensions_;
    const opf::model* leftModel_ = nullptr;
    QByteArray leftExpandedItems_;
};

}  // namespace qm::shell
