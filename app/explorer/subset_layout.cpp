#include "subset_layout.h"

#include "diagram_view.h"
#include "frame/main_frame.h"
#include "layout_commands.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::explorer {

bool layOutAddedInActiveDiagram(const opf::object* subset, const std::vector<opf::object*>& added) {
    shell::CMainFrame* frame = shell::mainFrame();
    diagram::CnubixView* view = frame != nullptr ? diagram::CnubixView::activeIn(frame) : nullptr;
    opf::object* shown = view != nullptr ? view->modelView() : nullptr;
    if (shown == nullptr || added.empty() || shown->owner(nbx::meta_type::model_subset) != subset) return true;
    return diagram::layout::autoLayoutAt(*view, added);
}

}  // namespace qm::explorer
