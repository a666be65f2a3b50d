#include "note_links.h"

#include "core/canvas_model.h"
#include "frame/main_frame.h"
#include "link_components.h"
#include "selection/object_links.h"

namespace qm::diagram::interaction {

opf::object* linkHolderOf(const CnubixModel& canvas, QGraphicsItem* component) {
    const auto* shape = dynamic_cast<const links::ShapeComponent*>(component);
    const bool linkable = dynamic_cast<const links::NoteComponent*>(component) != nullptr ||
                          (shape != nullptr && shape->kind() == links::ShapeKind::Image);
    opf::object* figure = linkable ? canvas.drawableForComponent(component) : nullptr;
    return figure != nullptr && shell::hasObjectLink(figure) ? figure : nullptr;
}

bool followLink(opf::object* holder) {
    shell::CMainFrame* frame = shell::mainFrame();
    return holder != nullptr && frame != nullptr && frame->OpenObjectLink(holder);
}

}  // namespace qm::diagram::interaction
