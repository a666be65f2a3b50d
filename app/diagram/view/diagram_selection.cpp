#include "diagram_selection.h"

#include <QGraphicsItem>
#include <QPointer>
#include <algorithm>
#include <unordered_set>

#include "core/canvas_model.h"
#include "core/drawable_observer.h"
#include "diagram_go_to.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "opf/object.h"
#include "selection/selection_request.h"

namespace qm::diagram {
namespace {

// Set while the diagram shows a selection the frame told it: the scene's
// own report of that change is not the user's.
bool& showingBroadcast() {
    static bool showing = false;
    return showing;
}

// The diagram worked in last: the area has no active window while the user
// works in the explorer, where most selections come from.
bool isActiveView(const CnubixView& view) { return diagramViewWorkedInLast() == &view; }

}  // namespace

std::vector<opf::object*> selectedObjects(const CnubixView& view) {
    std::vector<opf::object*> objects;
    for (QGraphicsItem* item : view.canvas().selectedItems()) {
        CnubixDrawableObserver* observer = observerOf(item);
        opf::object* shown = observer != nullptr ? observer->shownObject() : nullptr;
        if (shown != nullptr && std::find(objects.begin(), objects.end(), shown) == objects.end())
            objects.push_back(shown);
    }
    return objects;
}

int selectSymbolsOf(CnubixView& view, const std::vector<opf::object*>& objects) {
    const std::unordered_set<const opf::object*> wanted(objects.begin(), objects.end());
    int selected = 0;
    const bool wasShowing = showingBroadcast();
    showingBroadcast() = true;
    view.canvas().clearSelection();
    for (QGraphicsItem* item : view.canvas().components()) {
        const opf::object* drawable = view.canvas().drawableForComponent(item);
        const opf::object* shown = nbx::diagrams::NBXDiagramFigures::modelObject(drawable);
        if (wanted.count(drawable) == 0 && (shown == nullptr || wanted.count(shown) == 0)) continue;
        item->setSelected(true);
        ++selected;
    }
    showingBroadcast() = wasShowing;
    return selected;
}

void connectSelection(CnubixView& view, qm::shell::CMainFrame& frame) {
    QPointer<qm::shell::CMainFrame> to(&frame);
    QObject::connect(&view.canvas(), &QGraphicsScene::selectionChanged, &view, [&view, to] {
        if (showingBroadcast() || to == nullptr) return;
        const std::vector<opf::object*> objects = selectedObjects(view);
        qm::shell::SelectionRequest request;
        request.view = &view;
        request.objects = &objects;
        request.source = qm::shell::SelectionSource::diagram;
        to->SelectObjects(request);
    });
    QObject::connect(&frame, &qm::shell::CMainFrame::selectionBroadcast, &view,
                     [&view, to](const std::vector<opf::object*>& objects, qm::shell::SelectionSource source) {
                         // The diagram's own reports, and selections that must
                         // leave it alone, do not come back to it.
                         if (source == qm::shell::SelectionSource::diagram || to == nullptr) return;
                         if (!isActiveView(view)) return;
                         selectSymbolsOf(view, objects);
                     });
}

}  // namespace qm::diagram
