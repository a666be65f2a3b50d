// The explorer trees held still while a compare sheet runs, and the active
// diagram drawn again whole once it is done.

#include <QAbstractScrollArea>
#include <QGraphicsView>
#include <QMdiSubWindow>

#include "application/nubix_singleton.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "explorer/tree_suspension.h"
#include "frame/main_frame.h"

namespace qm::shell {

void CMainFrame::SetTreesBusy(bool busy) {
    if (busy == treesBusy()) return;
    if (busy) {
        explorer_->suspend();
        for (QTreeView* view : {domainsBar_->graphicTemplatesTree(), domainsBar_->templatesTree(),
                                scriptsBar_->scriptsTree()})
            heldTrees_.push_back(std::make_unique<TreeSuspension>(view));
        return;
    }
    opf::model* model = nubixSingleton::instance().currentModel();
    explorer_->resume(model);
    for (const std::unique_ptr<TreeSuspension>& held : heldTrees_) held->resume(model);
    heldTrees_.clear();
}

void CMainFrame::redrawActiveDiagram() {
    QMdiSubWindow* window = activeDiagramWindow();
    if (window == nullptr) return;
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        // What a view keeps of its background is drawn anew too.
        if (auto* view = qobject_cast<QGraphicsView*>(area)) view->resetCachedContent();
        area->viewport()->repaint();
    }
}

CompareSheetScope::CompareSheetScope(CMainFrame* frame) : frame_(frame) {
    if (frame_ == nullptr || frame_->treesBusy()) return;
    frame_->SetTreesBusy(true);
    held_ = true;
}

CompareSheetScope::~CompareSheetScope() {
    if (frame_ == nullptr) return;
    if (held_) frame_->SetTreesBusy(false);
    frame_->redrawActiveDiagram();
}

}  // namespace qm::shell
