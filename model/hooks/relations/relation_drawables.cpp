#include "hooks/relations/relation_drawables.h"

#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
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

// The subset shows the child table and the parent (a category's supertype
// standing for the category).
bool containsRelationEnds(const opf::object* subset, const opf::object* child, const opf::object* parent) {
    if (child == nullptr || parent == nullptr) return false;
    if (parent->type() == meta_type::category) parent = parent->owner();
    if (!NBXModelSubset::containsObject(subset, child)) return false;
    return child == parent || NBXModelSubset::containsObject(subset, parent);
}

}  // namespace

std::vector<opf::object*> modelSubsetsFor(const opf::object* o) {
    std::vector<opf::object*> found;
    if (o == nullptr) return found;
    for (opf::object* subset : subsetsOf(o->model()))
        if (NBXModelSubset::containsObject(subset, o)) found.push_back(subset);
    return found;
}

bool removeRelationDrawables(opf::object* subset, const opf::object* relation) {
    std::vector<opf::object*> diagrams;
    opf::children_by_type(subset, diagrams, meta_type::diagram);
    for (const opf::object* diagram : diagrams) {
        opf::object* drawable = diagrams::NBXModelView::findObjectDrawable(diagram, relation, true);
        if (drawable != nullptr && drawable->state() == opf::state_normal &&
            !opf::framework::instance().delete_object(drawable))
            return false;
    }
    return true;
}

bool removeRelationDrawablesFromModelSubsets(opf::model* m, const opf::object* relation, const opf::object* child,
                                             const opf::object* parent) {
    for (opf::object* subset : subsetsOf(m))
        if (!containsRelationEnds(subset, child, parent) && !removeRelationDrawables(subset, relation)) return false;
    return true;
}

bool addRelationDrawablesToModelSubsets(opf::model*, const opf::object*) { return true; }

}  // namespace nbx::relations::drawables
