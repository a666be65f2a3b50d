#pragma once
// Auto-layout of a diagram: its table and view symbols, and the relations
// and inherits links between them, arranged as the layout graph says; the
// new positions are written to the figures inside the caller's transaction
// (so the whole layout is one undoable edit), the canvas grown where the
// layout reaches past it, and every box put on the grid when the diagram
// snaps to it.

#include <QPoint>
#include <optional>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixModel;
}

namespace qm::diagram::layout {

// Lays out the diagram shown on `canvas`; with `objects`, only their symbols
// and the relations between them take part. False when the model refused a
// position (the caller's transaction then rolls back); true when nothing
// takes part.
// With `topLeft`, the arrangement is moved so that its top-left corner
// stands there (objects added to a diagram laid out where the user looks).
bool autoLayoutDiagram(opf::object* diagram, int spacing, CnubixModel& canvas,
                       const std::vector<opf::object*>* objects = nullptr,
                       std::optional<QPoint> topLeft = std::nullopt);

}  // namespace qm::diagram::layout
