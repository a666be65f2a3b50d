#include "explorer/model_explorer.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_maker.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/explorer_tree_view.h"
#include "explorer/open_branches.h"
#include "explorer/tree_suspension.h"
#include "frame/main_frame.h"

namespace qm::shell {
namespace {

QTreeView* makeExplorerTree(ExplorerTreeModel* model, const QString& name, QWidget* parent) {
    auto* view = new ExplorerTreeView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);  // rows are measured once, not per item of a long list
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return view;
}

}  // namespace

ModelExplorer::ModelExplorer(QWidget* parent) : QWidget(parent) {
    diagramsModel_ = makeExplorerTreeModel(ExplorerTreeModel::Shape::Diagrams, this);
    objectsModel_ = makeExplorerTreeModel(ExplorerTreeModel::Shape::Objects, this);
    objectsModel_->setSortOptions(explorerSortOptionsFromSettings());
    auto* splitter = new QSplitter(Qt::Vertical, this);
    diagramsView_ = makeExplorerTree(diagramsModel_, "diagramsTree", splitter);
    objectsView_ = makeExplorerTree(objectsModel_, "objectsTree", splitter);
    splitter->addWidget(diagramsView_);
    splitter->addWidget(objectsView_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    for (QTreeView* view : {diagramsView_, objectsView_}) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, view] { reportSelection(view); });
    }
    contextMenu_ = new ExplorerContextMenu(this);
    // After the pane's own menu: the trees' item menus, keys and rename in place.
    attachExplorerView(objectsView_, objectsModel_);
    attachExplorerView(diagramsView_, diagramsModel_);
}

ModelExplorer::~ModelExplorer() = default;

void ModelExplorer::suspend() {
    if (suspended()) return;
    for (QTreeView* view : {diagramsView_, objectsView_}) suspensions_.push_back(std::make_unique<TreeSuspension>(view));
}

void ModelExplorer::resume(opf::model* model) {
    if (!suspended()) return;
    for (const std::unique_ptr<TreeSuspension>& held : suspensions_) held->resume(model);
    suspensions_.clear();
    contextMenu_->followActiveDiagram();
}

void ModelExplorer::setModel(opf::model* model) {
    // Another model: what was held still for the last one is let go.
    suspensions_.clear();
    // What the user had open goes with the model's workspace, written after this.
    if (opf::model* leaving = objectsModel_->model(); leaving != nullptr && leaving != model) {
        const ExplorerStateStreams& streams = explorerStateStreams();
        CMainFrame* frame = mainFrame();
        leftModel_ = leaving;
        leftExpandedItems_ = streams.write && frame != nullptr ? streams.write(*frame) : QByteArray();
    }
    diagramsModel_->setModel(model);
    objectsModel_->setModel(model);
    if (model != nullptr) diagramsView_->expandAll();  // the subsets and their diagrams are few
    emit selectionChanged({});
}

void ModelExplorer::reshapeKeepingOpenBranches(QTreeView* view, const std::function<void()>& reshape) {
    const QSet<QString> open = openBranches(view);
    reshape();
    reopenBranches(view, open, {});
}

void ModelExplorer::refresh() {
    if (suspended()) return;
    for (QTreeView* view : {diagramsView_, objectsView_}) {
        // A tree that followed every change message is up to date already.
        if (static_cast<ExplorerTreeModel*>(view->model())->followsChanges()) continue;
        remakeWhenNotEditing(view, [this, view] { remakeKeepingOpenBranches(view); });
    }
    reportSelection(objectsView_->selectionModel()->hasSelection() ? objectsView_ : diagramsView_);
}

void ModelExplorer::remakeKeepingOpenBranches(QTreeView* view) {
    const QSet<QString> open = openBranches(view);
    const QSet<QString> selected = selectedBranches(view);
    auto* model = static_cast<ExplorerTreeModel*>(view->model());
    const QSignalBlocker quiet(view->selectionModel());
    model->refresh();
    reopenBranches(view, open, {});
    // Selected items come back where they still are, in the open branches.
    reselectBranches(view, selected);
}

void ModelExplorer::reportSelection(QTreeView* from) {
    std::vector<opf::object*> objects;
    auto* model = static_cast<ExplorerTreeModel*>(from->model());
    for (const QModelIndex& index : from->selectionModel()->selectedIndexes())
        if (opf::object* o = model->objectAt(index)) objects.push_back(o);
    emit selectionChanged(objects);
}

}  // namespace qm::shell
