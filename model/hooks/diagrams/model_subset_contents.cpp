// What a model subset holds: the objects its Attached Type children list.
// The object services read and edit these lists directly until the diagram
// semantics bring their own rules for them.

#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::diagrams {

opf::object* NBXModelSubset::attachedType(const opf::object* subset, std::uint32_t type) {
    if (subset == nullptr) return nullptr;
    std::vector<opf::object*> attached;
    opf::children_by_type(subset, attached, meta_type::attached_type);
    for (opf::object* w : attached)
        if (NBXObjectFilterOwner::objType(w) == type) return w;
    return nullptr;
}

bool NBXModelSubset::containsObject(const opf::object* subset, const opf::object* o) {
    if (o == nullptr) return false;
    const opf::object* w = attachedType(subset, o->type());
    return w != nullptr && NBXObjectFilterOwner::containsObject(w, o);
}

bool NBXModelSubset::removeObject(opf::object* subset, const opf::object* o) {
    if (o == nullptr) return true;
    opf::object* w = attachedType(subset, o->type());
    if (w == nullptr || !NBXObjectFilterOwner::containsObject(w, o)) return true;
    return NBXObjectFilterOwner::removeObject(w, o);
}

}  // namespace nbx::diagrams
