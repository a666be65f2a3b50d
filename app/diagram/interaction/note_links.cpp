#include "note_links.h"

#include "core/canvas_model.h"
#include "frame/main_frame.h"
#include "link_components.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace qm::diagram::interaction {
namespace {

// The link a figure holds: its kind, the path of a file or an address, the object.
constexpr std::uint32_t kLinkType = 800;
constexpr std::uint32_t kLinkPath = 801;
constexpr std::uint32_t kLinkReference = 802;
constexpr std::int16_t kObjectLink = 1;
constexpr std::int16_t kFileLink = 2;
constexpr std::int16_t kAddressLink = 3;
constexpr std::int32_t kLiveTarget = 0;

bool carriesLink(const opf::object* figure) {
    switch (nbx::NBXObject::shortProp(figure, kLinkType, 0)) {
    case kObjectLink: {
        const opf::object* target = nbx::NBXObject::referenceProp(figure, kLinkReference);
        return target != nullptr && target->state() == kLiveTarget;
    }
    case kFileLink:
    case kAddressLink: return !nbx::NBXObject::stringProp(figure, kLinkPath).empty();
    default: return false;
    }
}

}  // namespace

opf::object* linkHolderOf(const CnubixModel& canvas, QGraphicsItem* component) {
    const auto* shape = dynamic_cast<const links::ShapeComponent*>(component);
    const bool linkable = dynamic_cast<const links::NoteComponent*>(component) != nullptr ||
                          (shape != nullptr && shape->kind() == links::ShapeKind::Image);
    opf::object* figure = linkable ? canvas.drawableForComponent(component) : nullptr;
    return figure != nullptr && carriesLink(figure) ? figure : nullptr;
}

bool followLink(opf::object* holder) {
    shell::CMainFrame* frame = shell::mainFrame();
    return holder != nullptr && frame != nullptr && frame->OpenObjectLink(holder);
}

}  // namespace qm::diagram::interaction
