#pragma once
// The frame's commands that act on the symbols of the active diagram, beside
// grouping: Move to Front, Move to Back, Move Forward and Move Back on the
// Structure tool bar (enabled while every selected symbol stands directly on
// the diagram and no row is selected), and the Text tool of the Drawing
// tool bar, which places a note where the canvas is clicked next (chosen
// twice within a second, it stays armed for note after note).

#include <functional>
#include <vector>

namespace opf {
class object;
}

namespace qm::shell {
class CommandRegistry;
}

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::interaction {

class DiagramInteraction;

// The figures of the selected components, in the selection's order.
std::vector<opf::object*> selectedFigures(const CnubixView& view);

void connectStackingCommands(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active);

}  // namespace qm::diagram::interaction
