#pragma once
// A note or a picture on a diagram may carry a link (a model object, a file
// or an address): a plain click on it follows the link instead of selecting
// it (Ctrl+click selects it), and the pointer over it is a hand.

class QGraphicsItem;

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixModel;
}

namespace qm::diagram::interaction {

// The figure of the component when it is a note or a picture whose link
// leads somewhere: an object that still lives, or a path that is not
// empty. Null for every other component.
opf::object* linkHolderOf(const CnubixModel& canvas, QGraphicsItem* component);

// Follows the holder's link through the main window; false when there is
// no link to follow.
bool followLink(opf::object* holder);

}  // namespace qm::diagram::interaction
