#include "component_factory.h"

#include <memory>

#include "box_content.h"
#include "core/object_box.h"
#include "core/text_component.h"
#include "link_components.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "table_symbols.h"

namespace qm::diagram {

namespace {

// A box shows its object's name and rows as the diagram's display definition says.
template <class Box>
QGraphicsItem* boxWithRows(opf::object* drawable, opf::object* diagram, CnubixControllerHooks* controller) {
    auto* box = new Box(controller);
    box->setContent(std::make_unique<rows::RowsBoxContent>(*box, diagram, drawable));
    return box;
}

}  // namespace

QGraphicsItem* createComponentForDrawable(opf::object* drawable, opf::object* diagram,
                                          CnubixControllerHooks* controller) {
    if (drawable == nullptr) return nullptr;
    namespace type = nbx::meta_type;
    switch (drawable->type()) {
    case type::table_graphics: return boxWithRows<CnubixTableComp>(drawable, diagram, controller);
    case type::view_graphics:
    case type::mview_graphics: return boxWithRows<CnubixViewComp>(drawable, diagram, controller);
    case type::group: return new CnubixGroupComp(controller);
    case type::text: return new CnubixComponentText(controller);
    case type::object_graphics: return boxWithRows<CnubixTableBaseComp>(drawable, diagram, controller);
    // Lines, notes, category symbols and drawing shapes.
    default: return links::createLinkOrFigureComponent(drawable, controller);
    }
}

}  // namespace qm::diagram
