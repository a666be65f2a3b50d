#include "prop_vis_registry.h"

#include <map>
#include <utility>

namespace qm::pages {
namespace {

struct Registered {
    PropVisMaker descriptor;
    PropVisHandlerMaker handler;
};

std::map<int, Registered>& registry() {
    static std::map<int, Registered> controls;
    return controls;
}

}  // namespace

void registerPropVisControl(int controlId, PropVisMaker descriptor, PropVisHandlerMaker handler) {
    registry()[controlId] = Registered{std::move(descriptor), std::move(handler)};
}

const PropVisMaker* registeredPropVis(int controlId) {
    const auto found = registry().find(controlId);
    return found != registry().end() && found->second.descriptor ? &found->second.descriptor : nullptr;
}

const PropVisHandlerMaker* registeredPropVisHandler(int controlId) {
    const auto found = registry().find(controlId);
    return found != registry().end() && found->second.handler ? &found->second.handler : nullptr;
}

}  // namespace qm::pages
