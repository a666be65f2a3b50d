#pragma once
// What the window's explorer, drops and subset wizard do to a model subset:
// add a table, view or materialized view to it (and so to its diagrams) or
// take one out, its lists per object type, what it holds, and its copies
// for each value of a filter.

#include <cstdint>
#include <vector>

#include "nbx/geometry.h"

namespace opf {
class abstract_property;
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
    // The object leaves the subset (and its diagrams); true when it was not in it.
    [[nodiscard]] static bool removeObject(opf::object* subset, const opf::object* o);
    // The object is among those its type's list in the subset holds.
    static bool containsObject(const opf::object* subset, const opf::object* o);

    // The subset's list (Attached Type) of the object type; null when none.
    static opf::object* attachedType(const opf::object* subset, std::uint32_t type);
    // A new list of the type, with the filter that picks its members; null
    // when the model refuses it.
    static opf::object* createAttachedType(opf::object* subset, std::uint32_t type);

    // A new subset beside this one for one value of its filter ("Create One
    // for Each Value"): a list per list of this one, each filtered as its
    // source, the list of the type testing the value. Named after this one
    // with the filter's name: "<subset> (<filter>)". Runs in the caller's
    // transaction; null, with nothing of the copy left in the model, when
    // the subset has no list of the type or the model refuses a step.
    static opf::object* copyForValue(const opf::object* subset, std::uint32_t type,
                                     const opf::abstract_property& value);
};

}  // namespace nbx
