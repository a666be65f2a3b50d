#include "hooks/relations/relation_drawables.h"

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::relations::drawables {

namespace {

using diagrams::NBXModelSubset;

std::vector<opf::object*> subsetsOf(opf::model* m) {
    std::vector<opf::object*> subsets;
    if (m != nullptr) opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    return subsets;
}

}  // namespace

std::vector<opf::object*> modelSubsetsFor(const opf::object* o) {
    std::vector<opf::object*> found;
    NBXModelSubset::modelSubsetsForObject(o, found);
    return found;
}

bool removeRelationDrawables(opf::object* subset, const opf::object* relation) {
    return NBXModelSubset::removeRelationDrawables(subset, relation);
}

bool removeRelationDrawablesFromModelSubsets(opf::model* m, const opf::object* relation, const opf::object* child,
                                             const opf::object* parent) {
    for (opf::object* subset : subsetsOf(m))
        if (!NBXModelSubset::containsRelationEnds(subset, child, parent) &&
            !NBXModelSubset::removeRelationDrawables(subset, relation))
            return false;
    return true;
}

bool addRelationDrawablesToModelSubsets(opf::model* m, opf::object* relation) {
    for (opf::object* subset : subsetsOf(m))
        if (NBXModelSubset::shouldContainRelation(subset, relation) &&
            !NBXModelSubset::addRelationDrawables(subset, relation))
            return false;
    return true;
}

}  // namespace nbx::relations::drawables
