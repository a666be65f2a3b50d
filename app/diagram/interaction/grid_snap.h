#pragma once
// Moves on a diagram that snaps to its grid: the symbol that leads the move
// (the one pressed, or the first of a nudge) lands on the grid point closest
// to where the pointer or the key would put it; the others keep their places
// around it, so a selection moves as one.

#include <QPointF>
#include <QSizeF>

namespace qm::diagram::interaction {

// The offset that puts `lead`, moved by `offset`, on the closest point of a
// grid of that spacing (both sides above 0). An axis whose snapped offset
// would fall below `least` (the offset that takes a box to the canvas's top
// or left edge) takes the next grid point on.
QPointF snappedOffset(QPointF lead, QPointF offset, QSizeF grid, QPointF least);

}  // namespace qm::diagram::interaction
