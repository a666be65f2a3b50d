#pragma once
// Controls the engine binds with a descriptor and a window handler that a
// page library above it provides: the engine cannot see their widgets (a
// view's selects grid lives with the view pages), so the library registers
// the two makers under the control id once, as it registers its pages, and
// from then on the factories make them for every bound template that has
// the control.

#include <cstdint>
#include <functional>
#include <memory>

#include "prop_vis.h"

namespace qm::pages {

class CPPPropVisHandler;
class PropVisPage;

// The descriptor of the control for the page's database type.
using PropVisMaker = std::function<std::unique_ptr<CPPPropVis>(std::uint32_t databaseType)>;
// The handler of the control under `parent`, which owns it.
using PropVisHandlerMaker =
    std::function<CPPPropVisHandler*(CPPPropVisHandler* parent, PropVisPage& page, std::unique_ptr<CPPPropVis>)>;

// Registers (or replaces) the makers of the control. Either may be empty:
// without a handler maker the factory's own choice of handler applies.
void registerPropVisControl(int controlId, PropVisMaker descriptor, PropVisHandlerMaker handler);

// The registered makers of the control, null when none is registered.
const PropVisMaker* registeredPropVis(int controlId);
const PropVisHandlerMaker* registeredPropVisHandler(int controlId);

}  // namespace qm::pages
