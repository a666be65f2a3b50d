#include "explorer/library_explorers.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogs/options_dialog.h"
#include "explorer/explorer_tree_model.h"
#include "host/modal_runner.h"

namespace qm::shell {
namespace {

QTreeView* makeLibraryTree(ExplorerTreeModel* model, const QString& name, QWidget* parent) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return view;
}

// Re-reads the model, keeping the selection quiet: the frame tells the
// trees again what is selected.
void refreshLibraryTree(QTreeView* view) {
    const QSignalBlocker quiet(view->selectionModel());
    static_cast<ExplorerTreeModel*>(view->model())->refresh();
}

void fillPaneLayout(QWidget* pane, QWidget* content) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

}  // namespace

DomainsCommandBar::DomainsCommandBar(QWidget* parent) : QWidget(parent) {
    graphicTemplates_ = new ExplorerTreeModel(ExplorerTreeModel::Shape::GraphicTemplates, this);
    templates_ = new ExplorerTreeModel(ExplorerTreeModel::Shape::Templates, this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    graphicTemplatesView_ = makeLibraryTree(graphicTemplates_, "graphicTemplatesTree", splitter);
    templatesView_ = makeLibraryTree(templates_, "templatesTree", splitter);
    splitter->addWidget(graphicTemplatesView_);
    splitter->addWidget(templatesView_);
    fillPaneLayout(this, splitter);
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName("templateExplorerMenu");
    // The tool tips the trees show are set on the options' tooltips page.
    connect(contextMenu_->addAction("&Tooltips..."), &QAction::triggered, this, [] {
        OptionsDialog options(OptionsDialog::TooltipsPage, dialogParent());
        runModal(options);
    });
    for (QTreeView* tree : {graphicTemplatesView_, templatesView_}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint& at) { contextMenu_->popup(tree->viewport()->mapToGlobal(at)); });
    }
}

void DomainsCommandBar::setModel(opf::model* model) {
    graphicTemplates_->setModel(model);
    templates_->setModel(model);
}

void DomainsCommandBar::refresh() {
    refreshLibraryTree(graphicTemplatesView_);
    refreshLibraryTree(templatesView_);
}

ScriptsCommandBar::ScriptsCommandBar(QWidget* parent) : QWidget(parent) {
    scripts_ = new ExplorerTreeModel(ExplorerTreeModel::Shape::Scripts, this);
    scriptsView_ = makeLibraryTree(scripts_, "scriptsTree", this);
    fillPaneLayout(this, scriptsView_);
}

void ScriptsCommandBar::setModel(opf::model* model) { scripts_->setModel(model); }

void ScriptsCommandBar::refresh() { refreshLibraryTree(scriptsView_); }

}  // namespace qm::shell
