// The inheritance lines between a top-level object and the object it
// inherits from, kept on the diagrams of the model subsets that hold both.

#include <cstdint>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> found;
    opf::children_by_type(o, found, type);
    return found;
}

}  // namespace

bool NBXModel::addInheritanceDrawables(opf::model* m, opf::object* o, opf::object* parent) {
    if (m == nullptr || o == nullptr || parent == nullptr) return true;
    for (const opf::object* subset : childrenOfType(m->as_object(), meta_type::model_subset)) {
        if (!diagrams::NBXModelSubset::containsObject(subset, o) ||
            !diagrams::NBXModelSubset::containsObject(subset, parent))
            continue;
        for (opf::object* diagram : childrenOfType(subset, meta_type::diagram))
            if (diagrams::NBXModelView::findOrCreateInheritsDrawable(diagram, o, parent) == nullptr) return false;
    }
    return true;
}

bool NBXModel::removeInheritanceDrawables(opf::model* m, const opf::object* o, const opf::object* parent) {
    if (m == nullptr || o == nullptr || parent == nullptr) return true;
    for (const opf::object* subset : childrenOfType(m->as_object(), meta_type::model_subset))
        for (const opf::object* diagram : childrenOfType(subset, meta_type::diagram))
            if (opf::object* line = diagrams::NBXModelView::findInheritsDrawable(diagram, o, parent))
                if (!opf::framework::instance().delete_object(line)) return false;
    return true;
}

}  // namespace nbx
