#pragma once
// What a selection is about, which decides the explorer pane brought to the
// front and the trees that show it: scripts, templates (domains and what they
// own, or anything selected in a templates tree) or model objects.

#include <vector>

#include "selection/selection_request.h"

namespace opf {
class object;
}

namespace qm::shell {

enum class SelectionKind { empty, modelObjects, scripts, templates };

SelectionKind classifySelection(const std::vector<opf::object*>& objects, SelectionSource source);

}  // namespace qm::shell
