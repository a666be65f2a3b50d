// The inheritance lines between a top-level object and the object it
// inherits from, kept on the diagrams of the model subsets: the subsets'
// and diagrams' plain reads of hooks/diagrams until the diagram semantics
// own these rules.

#include <cstdint>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from = 1232;

std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> found;
    opf::children_by_type(o, found, type);
    return found;
}

// The diagram's inheritance line from the object to its parent; null when none.
opf::object* inheritanceDrawable(const opf::object* diagram, const opf::object* o, const opf::object* parent) {
    for (opf::object* line : childrenOfType(diagram, meta_type::inherits_relation_graphics))
        if (opf::value_of<opf::object*>(*line, inherits_to, nullptr) == o &&
            opf::value_of<opf::object*>(*line, inherits_from, nullptr) == parent)
            return line;
    return nullptr;
}

bool drawInheritance(opf::object* diagram, opf::object* o, opf::object* parent) {
    if (inheritanceDrawable(diagram, o, parent) != nullptr) return true;
    opf::object* line = opf::framework::instance().create_object(meta_type::inherits_relation_graphics, diagram);
    return line != nullptr && line->set_property(inherits_to, opf::reference_property(o)) &&
           line->set_property(inherits_from, opf::reference_property(parent));
}

}  // namespace

bool NBXModel::addInheritanceDrawables(opf::model* m, opf::object* o, opf::object* parent) {
    if (m == nullptr || o == nullptr || parent == nullptr) return true;
    for (const opf::object* subset : childrenOfType(m->as_object(), meta_type::model_subset)) {
        if (!diagrams::NBXModelSubset::containsObject(subset, o) ||
            !diagrams::NBXModelSubset::containsObject(subset, parent))
            continue;
        for (opf::object* diagram : childrenOfType(subset, meta_type::diagram))
            if (!drawInheritance(diagram, o, parent)) return false;
    }
    return true;
}

bool NBXModel::removeInheritanceDrawables(opf::model* m, const opf::object* o, const opf::object* parent) {
    if (m == nullptr || o == nullptr || parent == nullptr) return true;
    for (const opf::object* subset : childrenOfType(m->as_object(), meta_type::model_subset))
        for (const opf::object* diagram : childrenOfType(subset, meta_type::diagram))
            if (opf::object* line = inheritanceDrawable(diagram, o, parent))
                if (!opf::framework::instance().delete_object(line)) return false;
    return true;
}

}  // namespace nbx
