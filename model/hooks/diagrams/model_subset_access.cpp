// Model subsets as the window changes them (nbx/model_subsets.h), over the
// hooks of the subsets.

#include <string>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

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

bool NBXModelSubsets::removeObject(opf::object* subset, const opf::object* o) {
    return diagrams::NBXModelSubset::removeObject(subset, o);
}

bool NBXModelSubsets::containsObject(const opf::object* subset, const opf::object* o) {
    return diagrams::NBXModelSubset::containsObject(subset, o);
}

opf::object* NBXModelSubsets::attachedType(const opf::object* subset, std::uint32_t type) {
    return diagrams::NBXModelSubset::attachedType(subset, type);
}

opf::object* NBXModelSubsets::createAttachedType(opf::object* subset, std::uint32_t type) {
    return diagrams::NBXModelSubset::createAttachedType(subset, type);
}

opf::object* NBXModelSubsets::copyForValue(const opf::object* subset, std::uint32_t type,
                                           const opf::abstract_property& value) {
    // Without a list of the type no list would test the value: the copy
    // would only repeat the subset.
    if (attachedType(subset, type) == nullptr) return nullptr;
    opf::object* copy = diagrams::NBXModelSubset::copyWithPropValue(subset, type, value);
    if (copy == nullptr) return nullptr;
    const opf::object* list = attachedType(copy, type);
    const opf::object* filter = list != nullptr ? list->child_at(meta_type::filter, 0) : nullptr;
    if (filter != nullptr) {
        constexpr std::uint32_t subset_name = 1;
        const std::string name = opf::object_name(subset) + " (" + opf::object_name(filter) + ")";
        if (!copy->set_property(subset_name, opf::string_property(name))) {
            // Refused: the copy keeps the name the model gave it.
        }
    }
    return copy;
}

}  // namespace nbx
