#pragma once
// What a selection of a diagram may hold: a line selected together with
// boxes or other symbols is dropped from it, so that a command on the
// selection acts on symbols alone; lines alone stay selected.

#include <vector>

class QGraphicsItem;

namespace qm::diagram::interaction {

// The items of the selection to unselect; none for fewer than two.
std::vector<QGraphicsItem*> itemsToUnselect(const std::vector<QGraphicsItem*>& selected);

bool isLink(const QGraphicsItem* item);

}  // namespace qm::diagram::interaction
