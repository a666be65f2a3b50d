#include "subset_layout.h"

#include "auto_layout.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::explorer {
namespace {

// The room the task panel's layout keeps between symbols.
constexpr int kAddedSymbolSpacing = 30;

}  // namespace

bool layOutAddedInActiveDiagram(const opf::object* subset, const std::vector<opf::object*>& added) {
    shell::CMainFrame* frame = shell::mainFrame();
    diagram::CnubixView* view = frame != nullptr ? diagram::CnubixView::activeIn(frame) : nullptr;
    opf::object* shown = view != nullptr ? view->modelView() : nullptr;
    if (shown == nullptr || added.empty() || shown->owner(nbx::meta_type::model_subset) != subset) return true;
    const QPoint origin = view->mapToScene(QPoint(0, 0)).toPoint();
    return diagram::layout::autoLayoutDiagram(shown, kAddedSymbolSpacing, view->canvas(), &added,
                                              QPoint(std::max(origin.x(), 0), std::max(origin.y(), 0)));
}

}  // namespace qm::explorer
