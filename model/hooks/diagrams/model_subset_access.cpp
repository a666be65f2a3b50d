// Model subsets as the window changes them (nbx/model_subsets.h), over the
// hooks of the subsets.

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/model_subsets.h"

namespace nbx {

bool NBXModelSubsets::addObject(opf::object* subset, opf::object* o) {
    return diagrams::NBXModelSubset::addObject(subset, o);
}

bool NBXModelSubsets::addObjectAtPoint(opf::object* subset, opf::object* o, const OPFPoint& point) {
    return diagrams::NBXModelSubset::addObjectAtPoint(subset, o, point);
}

void NBXModelSubsets::attachedObjects(const opf::object* subset, std::vector<opf::object*>& out) {
    if (subset == nullptr) return;
    std::vector<opf::object*> lists;
    diagrams::NBXModelSubset::attachedTypes(subset, lists);
    for (const opf::object* list : lists) diagrams::NBXAttachedType::objs(list, out);
}

}  // namespace nbx
