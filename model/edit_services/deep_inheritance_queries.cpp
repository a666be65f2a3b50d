// What the rest of the domain asks of deep inheritance: whether an object
// depends on template children and on which.

#include "edit_services/deep_inheritance_ids.h"
#include "nbx/deep_inheritance.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::NBXDeepInh {
namespace {

const opf::vector_property* localDeepParents(const opf::object* o) {
    if (o == nullptr || !o->has_local_property(deep_inheritance::dependent_parents)) return nullptr;
    return o->read_property(deep_inheritance::dependent_parents).as_vector();
}

}  // namespace

bool isDeepInhDependent(const opf::object* o) {
    const opf::vector_property* parents = localDeepParents(o);
    return parents != nullptr && !parents->empty();
}

bool isDeepInhTableDependent(const opf::object* o) {
    const opf::vector_property* parents = localDeepParents(o);
    if (parents == nullptr) return false;
    for (const opf::abstract_property* element : parents->elements()) {
        const auto* ref = dynamic_cast<const opf::reference_property*>(element);
        if (ref != nullptr && ref->value() != nullptr && NBXObject::ownerTable(ref->value()) != nullptr) return true;
    }
    return false;
}

bool isDeepInhParent(const opf::object* o, const opf::object* parent) {
    const opf::vector_property* parents = localDeepParents(o);
    if (parents == nullptr || parent == nullptr) return false;
    for (const opf::abstract_property* element : parents->elements()) {
        const auto* ref = dynamic_cast<const opf::reference_property*>(element);
        if (ref != nullptr && ref->value() == parent) return true;
    }
    return false;
}

}  // namespace nbx::NBXDeepInh
