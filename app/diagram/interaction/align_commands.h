#pragma once
// The frame's Align and Nudge commands on the active diagram. Align Left,
// Center, Right, Top, Middle and Bottom line the selected boxes (two or
// more, each directly on the diagram, no row selected) up on that edge or
// centre line of the rectangle around them all, in one "Move Graphics".
// Nudge Up, Down, Left and Right (Tools > Nudge and the Nudge tool bar) move
// the selection one grid step, as Shift with the arrow keys does in the
// window, or scroll the diagram when nothing is selected.

#include <QPointF>
#include <functional>
#include <utility>
#include <vector>

namespace qm::shell {
class CommandRegistry;
}

namespace qm::diagram {
class CnubixComponentRectBase;
}

namespace qm::diagram::interaction {

class DiagramInteraction;

enum class Alignment { left, center, right, top, middle, bottom };

// Where each box goes (its new top-left corner) when the boxes are aligned so.
std::vector<std::pair<CnubixComponentRectBase*, QPointF>> alignedPlaces(
    const std::vector<CnubixComponentRectBase*>& boxes, Alignment how);

void connectAlignAndNudgeCommands(qm::shell::CommandRegistry& commands,
                                  std::function<DiagramInteraction*()> active);

}  // namespace qm::diagram::interaction
