#pragma once
// The stacking of symbols, as changes of the diagram's paint order in the
// model: Move to Front and Move to Back take the figures to the front or
// the back of their layer (notes and shapes, lines, tables), keeping their
// order among themselves; Move Forward and Move Back take each one step,
// where its layer leaves room. One named transaction each ("Move to Front",
// "Move to Back", "Move Forward", "Move Backward"); a change that moves
// nothing records nothing.

#include <vector>

namespace opf {
class object;
}

namespace qm::diagram::interaction {

struct Refusal;

enum class Restack { toFront, toBack, forward, backward };

const char* restackName(Restack how);

// One figure or more, each standing directly on the diagram (not inside a
// group or attached to a box) and listed in its paint order.
bool canRestack(const opf::object* diagram, const std::vector<opf::object*>& figures);
// False when nothing moved (the figures stood there already) or the model refused.
bool restackFigures(opf::object* diagram, const std::vector<opf::object*>& figures, Restack how, Refusal* refusal);

}  // namespace qm::diagram::interaction
