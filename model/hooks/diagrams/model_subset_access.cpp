// Model subsets as the window changes them (nbx/model_subsets.h), over the
// hooks of the subsets.

#include "hooks/diagrams/model_subset.h"
#include "nbx/model_subsets.h"

namespace nbx {

bool NBXModelSubsets::addObject(opf::object* subset, opf::object* o) {
    return diagrams::NBXModelSubset::addObject(subset, o);
}

bool NBXModelSubsets::addObjectAtPoint(opf::object* subset, opf::object* o, const OPFPoint& point) {
    return diagrams::NBXModelSubset::addObjectAtPoint(subset, o, point);
}

}  // namespace nbx
