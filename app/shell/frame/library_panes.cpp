// The "Template Explorer" and "Script Explorer" panes of the main window:
// made with the frame, tabbed with the Model Explorer when shown, following the
// current model; what the user selects in their trees goes through the
// selection broadcast like any other selection.

#include <QDockWidget>
#include <QItemSelectionModel>
#include <QTreeView>

#include "frame/pane_dock.h"
#include "application/nubix_singleton.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"

namespace qm::shell {

void CMainFrame::installLibraryPanes() {
    domainsBar_ = new DomainsCommandBar(this);
    scriptsBar_ = new ScriptsCommandBar(this);
    auto makePane = [this](const QString& title, const QString& name, QWidget* content) {
        auto* pane = new PaneDock(title, this);
        pane->setObjectName(name);
        pane->setWidget(content);
        pane->setAllowedAreas(Qt::AllDockWidgetAreas);
        addDockWidget(Qt::LeftDockWidgetArea, pane);
        tabifyDockWidget(explorerPane_, pane);
        // Shown when the user asks for it, as a tab beside the Model Explorer.
        pane->hide();
        connect(pane, &QDockWidget::visibilityChanged, commands_, &CommandRegistry::updateStates);
        return pane;
    };
    templatesPane_ = makePane("Template Explorer", "templateExplorerPane", domainsBar_);
    scriptsPane_ = makePane("Script Explorer", "scriptExplorerPane", scriptsBar_);
    for (const auto& [id, pane] : {std::pair{command::toggleTemplateExplorer, templatesPane_},
                                   std::pair{command::toggleScriptExplorer, scriptsPane_}}) {
        QDockWidget* shown = pane;
        commands_->setHandler(id, [shown] { shown->setVisible(shown->isHidden()); });
        commands_->setCheckedRule(id, [shown] { return !shown->isHidden(); });
    }
    const std::pair<QTreeView*, SelectionSource> trees[] = {
        {domainsBar_->graphicTemplatesTree(), SelectionSource::graphicTemplatesTree},
        {domainsBar_->templatesTree(), SelectionSource::templatesTree},
        {scriptsBar_->scriptsTree(), SelectionSource::scriptsTree},
    };
    for (const auto& [tree, source] : trees) {
        QTreeView* from = tree;
        const SelectionSource kind = source;
        connect(from->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, from, kind] {
            std::vector<opf::object*> objects;
            auto* items = static_cast<ExplorerTreeModel*>(from->model());
            for (const QModelIndex& index : from->selectionModel()->selectedIndexes())
                if (opf::object* o = items->objectAt(index)) objects.push_back(o);
            SelectionRequest request;
            request.objects = &objects;
            request.source = kind;
            SelectObjects(request);
        });
    }
    nubixSingleton& state = nubixSingleton::instance();
    domainsBar_->setModel(state.currentModel());
    scriptsBar_->setModel(state.currentModel());
}

void CMainFrame::followModelInLibraryPanes(opf::model* model, bool edited) {
    if (edited) {
        domainsBar_->refresh();
        scriptsBar_->refresh();
        return;
    }
    domainsBar_->setModel(model);
    scriptsBar_->setModel(model);
}

}  // namespace qm::shell
