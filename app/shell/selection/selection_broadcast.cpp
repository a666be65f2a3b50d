// The one way a selection changes: CMainFrame::SelectObjects tells every tree
// and listener that did not send it, observes the selected objects and
// records the selection in the history; Previous and Next Selection walk
// that history.

#include <QDockWidget>
#include <QItemSelectionModel>
#include <QMdiSubWindow>
#include <QTreeView>
#include <algorithm>
#include <tuple>

#include "application/nubix_singleton.h"
#include "documents/diagram_symbols.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/property_browser.h"
#include "opf/model.h"
#include "opf/object.h"
#include "selection/diagram_places.h"
#include "selection/explorer_tree_selection.h"
#include "selection/observed_selection.h"
#include "selection/selection_history.h"
#include "selection/selection_kind.h"

namespace qm::shell {
namespace {

// Set while a request is being told: the trees select on the way and report
// it back; those reports, and anything else they set off, are dropped.
bool& broadcastRunning() {
    static bool running = false;
    return running;
}

std::vector<opf::object*> selectedInTree(QTreeView* tree) {
    std::vector<opf::object*> objects;
    auto* model = qobject_cast<ExplorerTreeModel*>(tree->model());
    if (model == nullptr) return objects;
    for (const QModelIndex& index : tree->selectionModel()->selectedIndexes())
        if (opf::object* o = model->objectAt(index)) objects.push_back(o);
    return objects;
}

bool liveObject(const opf::object* o) {
    return o != nullptr && (o->state() == opf::state_normal || o->state() == opf::state_being_created);
}

}  // namespace

void CMainFrame::SelectObjects(const SelectionRequest& request) {
    if (broadcastRunning()) return;
    std::vector<opf::object*> objects;
    if (request.objects != nullptr) {
        if (!std::all_of(request.objects->begin(), request.objects->end(), liveObject)) return;
        objects = *request.objects;
    }
    broadcastRunning() = true;

    // With the place of the diagram window the request concerns; without
    // one the selection is recorded outside any diagram.
    if (request.recordHistory && (request.subItemFlag || !objects.empty())) {
        DiagramPlace place;
        if (request.view != nullptr && diagramPlaces().read)
            place = diagramPlaces().read(request.view).value_or(DiagramPlace{});
        SelectionHistory& history = nubixSingleton::instance().selectionHistory();
        if (request.subItemFlag && !objects.empty())
            history.recordSubItemSelection(objects.front(), request.subItem, place.modelViewId, place.magnification,
                                           place.originX, place.originY);
        else
            history.recordSelection(objects, place.modelViewId, request.propertyId, place.magnification,
                                    place.originX, place.originY);
    }

    observed_->replace(objects);
    selection_ = observed_->objects();

    const SelectionKind kind = classifySelection(objects, request.source);
    if (kind == SelectionKind::modelObjects && !explorerPane_->isHidden()) explorerPane_->raise();
    const std::vector<opf::object*>& shown =
        kind == SelectionKind::modelObjects ? objects : std::vector<opf::object*>{};
    if (request.source != SelectionSource::objectsTree) selectObjectsInTree(explorer_->objectsTree(), shown);
    if (request.source != SelectionSource::modelViewsTree) selectObjectsInTree(explorer_->diagramsTree(), shown);
    // Templates and scripts are shown in their own panes' trees.
    const std::vector<opf::object*> none;
    const std::tuple<QTreeView*, SelectionSource, SelectionKind> libraryTrees[] = {
        {domainsBar_->graphicTemplatesTree(), SelectionSource::graphicTemplatesTree, SelectionKind::templates},
        {domainsBar_->templatesTree(), SelectionSource::templatesTree, SelectionKind::templates},
        {scriptsBar_->scriptsTree(), SelectionSource::scriptsTree, SelectionKind::scripts},
    };
    for (const auto& [tree, source, treeKind] : libraryTrees)
        if (request.source != source) selectObjectsInTree(tree, kind == treeKind ? objects : none);
    if (kind == SelectionKind::templates && !templatesPane_->isHidden()) templatesPane_->raise();
    if (kind == SelectionKind::scripts && !scriptsPane_->isHidden()) scriptsPane_->raise();

    if (propertyBrowser_ != nullptr) propertyBrowser_->setSelection(request, objects);
    emit selectionBroadcast(objects, request.source);
    broadcastRunning() = false;
    commands_->updateStates();
}

void CMainFrame::SelectObject(opf::object* object) {
    std::vector<opf::object*> objects;
    if (object != nullptr) objects.push_back(object);
    SelectionRequest request;
    request.objects = &objects;
    request.source = SelectionSource::diagram;
    SelectObjects(request);
}

bool CMainFrame::reselect(const SelectionHistoryEntry& entry) {
    ResolvedSelection resolved;
    if (!SelectionHistory::resolve(entry, nubixSingleton::instance().currentModel(), resolved)) return false;
    // The diagram as it was: its window in front, zoomed and scrolled so;
    // else the active diagram window, if any, takes the selection.
    QWidget* view = nullptr;
    if (entry.modelViewId != 0 && diagramPlaces().show)
        view = diagramPlaces().show({entry.modelViewId, entry.magnification, entry.originX, entry.originY});
    if (view == nullptr) {
        QMdiSubWindow* active = activeDiagramWindow();
        view = active != nullptr ? active->widget() : nullptr;
    }
    SelectionRequest request;
    request.view = view;
    request.objects = &resolved.objects;
    request.source = SelectionSource::singleObject;
    request.recordHistory = false;
    request.subItemFlag = resolved.subItemFlag;
    request.subItem = resolved.subItem;
    request.propertyId = resolved.propertyId;
    SelectObjects(request);
    return true;
}

void CMainFrame::installSelectionBroadcast() {
    observed_ = std::make_unique<ObservedSelection>([this] {
        selection_ = observed_->objects();
        commands_->updateStates();
    });
    const std::pair<QTreeView*, SelectionSource> trees[] = {
        {explorer_->objectsTree(), SelectionSource::objectsTree},
        {explorer_->diagramsTree(), SelectionSource::modelViewsTree},
    };
    for (const auto& entry : trees) {
        QTreeView* tree = entry.first;
        const SelectionSource source = entry.second;
        connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, tree, source] {
            const std::vector<opf::object*> objects = selectedInTree(tree);
            SelectionRequest request;
            request.objects = &objects;
            request.source = source;
            SelectObjects(request);
            // With Auto Go To In Diagram the active diagram moves to the item's symbol.
            if (source == SelectionSource::objectsTree && !objects.empty() &&
                explorer_->contextMenu()->autoGoesToDiagram() && !centreActiveDiagramOn(objects.front())) {
                // The active diagram shows no symbol of it: it stays where it is.
            }
        });
    }

    installObjectLinkCommands();
    auto hasModel = [] { return nubixSingleton::instance().currentModel() != nullptr; };
    commands_->setHandler(command::nextSelection, [this] {
        nubixSingleton::instance().selectionHistory().goNext(
            [this](const SelectionHistoryEntry& entry) { return reselect(entry); });
    });
    commands_->setHandler(command::previousSelection, [this] {
        nubixSingleton::instance().selectionHistory().goPrevious(
            selection_.empty(), [this](const SelectionHistoryEntry& entry) { return reselect(entry); });
    });
    commands_->setEnabledRule(command::nextSelection, [hasModel] {
        return hasModel() && nubixSingleton::instance().selectionHistory().canGoNext();
    });
    commands_->setEnabledRule(command::previousSelection, [this, hasModel] {
        return hasModel() && nubixSingleton::instance().selectionHistory().canGoPrevious(selection_.empty());
    });
}

void CMainFrame::resetSelection() {
    // The objects of the model that goes are about to be deleted; the history
    // names ids of that model.
    observed_->clear();
    selection_.clear();
    if (propertyBrowser_ != nullptr) propertyBrowser_->forgetModel();
    nubixSingleton::instance().selectionHistory().clear();
}

}  // namespace qm::shell
