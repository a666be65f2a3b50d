#pragma once
// Grouping of symbols, as changes of figures in the model: "Group Graphics"
// makes a group figure on the diagram and moves the figures of the symbols
// under it (lines are never grouped); "Ungroup Graphics" gives a group's
// figures back to the group's owner and deletes the group. All or nothing:
// a refused step rolls the whole change back.

#include <vector>

namespace opf {
class object;
}

namespace qm::diagram::interaction {

struct Refusal;

// The figures that can be grouped: two or more, each a top-level symbol of
// the diagram (a figure directly under it), lines left out.
std::vector<opf::object*> groupableFigures(opf::object* diagram, const std::vector<opf::object*>& figures);
// The new group figure, null when refused or when fewer than two can be grouped.
opf::object* groupFigures(opf::object* diagram, const std::vector<opf::object*>& figures, Refusal* refusal);
bool ungroupFigure(opf::object* group, Refusal* refusal);

}  // namespace qm::diagram::interaction
