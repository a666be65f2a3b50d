#pragma once
// What the window's explorer and drops do to a model subset: add a table,
// view or materialized view to it (and so to its diagrams); and what it holds.

#include <vector>

#include "nbx/geometry.h"

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXModelSubsets {
public:
    NBXModelSubsets() = delete;

    // Runs in the caller's transaction; true when added (or there already).
    [[nodiscard]] static bool addObject(opf::object* subset, opf::object* o);
    // The same, its figures on the subset's diagrams placed with their top
    // left at the point (diagram units): where a drop let it go.
    [[nodiscard]] static bool addObjectAtPoint(opf::object* subset, opf::object* o, const OPFPoint& point);
    // The objects the subset holds: each Attached Type's "Attached Objects"
    // in order, the Attached Types in theirs.
    static void attachedObjects(const opf::object* subset, std::vector<opf::object*>& out);
};

}  // namespace nbx
