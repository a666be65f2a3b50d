#pragma once
// The frame's Spacing commands on the active diagram, over the selected
// boxes (each directly on the diagram, no row selected). Space Across and
// Space Down leave the outermost two of three or more boxes where they are
// and put the others between them with equal gaps, in one "Move Graphics".
// Same Width, Same Height and Same Size give two or more boxes the width,
// the height or both of the largest of them (so that no box comes out
// smaller than what it shows), in one "Resize Graphics". Also the zoom and
// pan tools of the Zoom bar, which stay chosen until Escape.

#include <QPointF>
#include <QSizeF>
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

enum class Spacing { across, down, sameWidth, sameHeight, sameSize };

// Where each box goes (its new top-left corner) when spaced across or down.
std::vector<std::pair<CnubixComponentRectBase*, QPointF>> spacedPlaces(
    const std::vector<CnubixComponentRectBase*>& boxes, bool across);
// The size each box takes for Same Width, Same Height or Same Size.
std::vector<std::pair<CnubixComponentRectBase*, QSizeF>> sameSizes(
    const std::vector<CnubixComponentRectBase*>& boxes, Spacing how);
// How many boxes a spacing needs.
int boxesNeeded(Spacing how);

void connectSpacingAndViewTools(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active);

}  // namespace qm::diagram::interaction
