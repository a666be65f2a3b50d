#include "explorer/library_explorers.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "dialogs/options_dialog.h"
#include "explorer/explorer_tree_maker.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/open_branches.h"
#include "host/modal_runner.h"
#include "layout/template_sort_state.h"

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

// Re-reads the model, the branches the user had open opened again and the
// selection kept quiet: the frame tells the trees again what is selected.
void refreshLibraryTree(QTreeView* view) {
    remakeWhenNotEditing(view, [view] {
        const QSet<QString> open = openBranches(view);
        const QSignalBlocker quiet(view->selectionModel());
        static_cast<ExplorerTreeModel*>(view->model())->refresh();
        reopenBranches(view, open, {});
    });
}

void fillPaneLayout(QWidget* pane, QWidget* content) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

}  // namespace

DomainsCommandBar::DomainsCommandBar(QWidget* parent) : QWidget(parent) {
    graphicTemplates_ = makeExplorerTreeModel(ExplorerTreeModel::Shape::GraphicTemplates, this);
    templates_ = makeExplorerTreeModel(ExplorerTreeModel::Shape::Templates, this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    graphicTemplatesView_ = makeLibraryTree(graphicTemplates_, "graphicTemplatesTree", splitter);
    templatesView_ = makeLibraryTree(templates_, "templatesTree", splitter);
    splitter->addWidget(graphicTemplatesView_);
    splitter->addWidget(templatesView_);
    fillPaneLayout(this, splitter);
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName("templateExplorerMenu");
    for (QTreeView* tree : {graphicTemplatesView_, templatesView_}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& at) {
            // The selected template has the tree's own item menu.
            const QModelIndex hit = tree->indexAt(at);
            if (hit.isValid() && tree->selectionModel()->isSelected(hit) &&
                static_cast<ExplorerTreeModel*>(tree->model())->objectAt(hit) != nullptr)
                return;
            fillContextMenu(tree, tree->indexAt(at));
            contextMenu_->popup(tree->viewport()->mapToGlobal(at));
        });
    }
    fillContextMenu(nullptr, {});
    // A selected template's own item menu, from the trees the program installs.
    attachExplorerView(graphicTemplatesView_, graphicTemplates_);
    attachExplorerView(templatesView_, templates_);
}

void DomainsCommandBar::fillContextMenu(QTreeView* tree, const QModelIndex& item) {
    contextMenu_->clear();
    using Mode = TemplateSortState::Mode;
    auto addModeEntry = [this](const QString& text, bool checked, std::function<void()> chosen) {
        QAction* entry = contextMenu_->addAction(text);
        entry->setCheckable(true);
        entry->setChecked(checked);
        connect(entry, &QAction::triggered, this, std::move(chosen));
        return entry;
    };
    // A template type's category sorts on its own.
    auto* model = tree != nullptr ? static_cast<ExplorerTreeModel*>(tree->model()) : nullptr;
    TemplateSortState* modes = model != nullptr ? model->templateSortState() : nullptr;
    const QString key =
        item.isValid() && !item.parent().isValid() ? item.data(ExplorerTreeModel::KeyRole).toString() : QString();
    if (modes != nullptr && key.startsWith('c')) {
        const std::uint32_t type = key.mid(1).toUInt();
        const Mode mode = modes->modeFor(type);
        const QString categoryKey = key;
        auto refill = [tree, categoryKey](bool expand) {
            refreshLibraryTree(tree);
            QAbstractItemModel* items = tree->model();
            for (int row = 0; row < items->rowCount(); ++row) {
                const QModelIndex at = items->index(row, 0);
                if (at.data(ExplorerTreeModel::KeyRole).toString() != categoryKey) continue;
                if (expand) tree->expand(at);
            }
        };
        addModeEntry("Sort &Alphabetical", mode == TemplateSortState::alphabetical, [modes, type, refill] {
            if (modes->modeFor(type) != TemplateSortState::hierarchical) return;
            modes->setMode(type, TemplateSortState::alphabetical);
            refill(false);
        });
        addModeEntry("Sort &Hierarchical", mode == TemplateSortState::hierarchical, [modes, type, refill] {
            if (modes->modeFor(type) != TemplateSortState::alphabetical) return;
            modes->setMode(type, TemplateSortState::hierarchical);
            refill(true);
        });
        QAction* reset = contextMenu_->addAction("&Reset to Default Sorting");
        reset->setEnabled(modes->modes().count(type) != 0);
        connect(reset, &QAction::triggered, this, [modes, type, refill] {
            const Mode before = modes->modeFor(type);
            if (modes->resetMode(type) && modes->modeFor(type) != before) refill(false);
        });
        contextMenu_->addSeparator();
    }
    // The pane's own entries: the templates tree's default mode, asked of the tree when chosen.
    ExplorerTreeModel* templates = templates_;
    QTreeView* templatesView = templatesView_;
    auto setDefault = [templates, templatesView](Mode wanted) {
        TemplateSortState* defaults = templates->templateSortState();
        if (defaults == nullptr || defaults->defaultMode() == wanted) return;
        defaults->setDefaultMode(wanted);
        refreshLibraryTree(templatesView);
    };
    const TemplateSortState* defaults = templates_->templateSortState();
    const Mode defaultMode = defaults != nullptr ? defaults->defaultMode() : TemplateSortState::alphabetical;
    addModeEntry("Sort &Alphabetical", defaultMode == TemplateSortState::alphabetical, [setDefault] {
        setDefault(TemplateSortState::alphabetical);
    })->setEnabled(defaults != nullptr);
    addModeEntry("Sort &Hierarchical", defaultMode == TemplateSortState::hierarchical, [setDefault] {
        setDefault(TemplateSortState::hierarchical);
    })->setEnabled(defaults != nullptr);
    contextMenu_->addSeparator();
    // The tool tips the trees show are set on the options' tooltips page.
    connect(contextMenu_->addAction("&Tooltips..."), &QAction::triggered, this, [] {
        OptionsDialog options(OptionsDialog::TooltipsPage, dialogParent());
        runModal(options);
    });
}

void DomainsCommandBar::setModel(opf::model* model) {
    graphicTemplates_->setModel(model);
    templates_->setModel(model);
}

void DomainsCommandBar::refresh() {
    // A tree that followed every change message is up to date already.
    for (QTreeView* tree : {graphicTemplatesView_, templatesView_})
        if (!static_cast<ExplorerTreeModel*>(tree->model())->followsChanges()) refreshLibraryTree(tree);
}

ScriptsCommandBar::ScriptsCommandBar(QWidget* parent) : QWidget(parent) {
    scripts_ = makeExplorerTreeModel(ExplorerTreeModel::Shape::Scripts, this);
    scriptsView_ = makeLibraryTree(scripts_, "scriptsTree", this);
    fillPaneLayout(this, scriptsView_);
    // The program's explorer puts the tree's item commands on it.
    attachExplorerView(scriptsView_, scripts_);
}

void ScriptsCommandBar::setModel(opf::model* model) { scripts_->setModel(model); }

void ScriptsCommandBar::refresh() {
    if (!scriptsView_->isVisible()) {
        refreshPending_ = true;
        return;
    }
    refreshPending_ = false;
    if (scripts_->listChanged()) refreshLibraryTree(scriptsView_);
}

void ScriptsCommandBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (refreshPending_) refresh();
}

}  // namespace qm::shell
