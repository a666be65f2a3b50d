#pragma once
// Where a new figure goes on a diagram: the first place, or when a figure
// is there the nearest free one to its right or below it (a bounded search
// in steps of a new figure), else below every figure, so that a new figure
// never lands on another.
//
// What it looks at, where the top-level figures stand and how large they
// are, is kept for each diagram asked about and brought up to date from the
// changes the history records (opf/recorded_change_listener.h) and from the
// program's word that a figure may be drawn at another size: a script or a
// read database that makes ten thousand tables places each figure in the
// time of what changed since the last one, not of the whole diagram.

#include "nbx/domain_values.h"

namespace opf {
class object;
}

namespace nbx::diagrams::figure_places {

// The free place for `placed`, a figure of `diagram` that has none yet.
OPFPoint freePlace(opf::object* diagram, const opf::object* placed);

// The program may draw the figure at another size (it is to be laid out
// again); its size is asked again before the next place is given.
void drawnSizeMayChange(const opf::object* diagram, opf::object* figure);
// The program draws none of the diagram's figures any more (its window
// closed): every size is asked again.
void drawnSizesGone(const opf::object* diagram);

}  // namespace nbx::diagrams::figure_places
