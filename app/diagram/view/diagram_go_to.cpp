#include "diagram_go_to.h"

#include <QGraphicsItem>

#include "core/canvas_model.h"
#include "diagram_selection.h"
#include "diagram_view.h"
#include "documents/diagram_symbols.h"
#include "frame/main_frame.h"
#include "nbx/drawables.h"
#include "opf/object.h"

namespace qm::diagram {
namespace {

using Figures = nbx::diagrams::NBXDiagramFigures;

// The component that shows the object in the view: the figure of the
// object in the view's diagram, when it is a figure of a model object.
QGraphicsItem* symbolOf(const CnubixView& view, const opf::object* object) {
    const opf::object* diagram = view.modelView();
    if (diagram == nullptr || object == nullptr) return nullptr;
    const opf::object* drawable = Figures::findObjectDrawable(diagram, object);
    if (drawable == nullptr || !Figures::isModelObjectDrawable(drawable->type()) ||
        Figures::modelObject(drawable) == nullptr)
        return nullptr;
    return view.canvas().componentForDrawable(drawable);
}

}  // namespace

CnubixView* diagramViewWorkedInLast() { return CnubixView::activeIn(qm::shell::mainFrame()); }

bool centreOnSymbolOf(CnubixView& view, const opf::object* object, const opf::object* selected) {
    QGraphicsItem* symbol = symbolOf(view, object);
    if (symbol == nullptr) return false;
    // Boxes changed since the last paint are measured before the view moves to one.
    view.canvas().layoutPendingBoxes();
    if (selected != nullptr) (void)selectSymbolsOf(view, {const_cast<opf::object*>(selected)});
    view.centerOn(symbol);
    return true;
}

void installDiagramGoTo() {
    qm::shell::registerDiagramSymbolHooks({
        [](const opf::object* object) {
            const CnubixView* view = diagramViewWorkedInLast();
            return view != nullptr && symbolOf(*view, object) != nullptr;
        },
        [](const opf::object* object, const opf::object* selected) {
            CnubixView* view = diagramViewWorkedInLast();
            return view != nullptr && centreOnSymbolOf(*view, object, selected);
        },
    });
}

}  // namespace qm::diagram
