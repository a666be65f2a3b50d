// The objects an Attached Type lists, in attachment order.

#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/attached_type.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {

bool NBXAttachedType::isAttachedType(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::attached_type;
}

// The list is changed directly, not as a change the reference index waits
// out: the hooks that attach the object's drawables ask the index which
// objects the list holds, and it answers from the change message at once
// rather than by a scan of the whole list.
bool NBXAttachedType::addObject(opf::object* w, opf::object* o) {
    if (w == nullptr || o == nullptr) return false;
    if (containsObject(w, o)) return true;
    return w->append_vecprop_element(attached_objects, opf::reference_property(o));
}

bool NBXAttachedType::removeObject(opf::object* w, const opf::object* o) {
    if (w == nullptr || !containsObject(w, o)) return true;
    const std::int32_t position = filters::referencePosition(w, attached_objects, o);
    if (position >= 0 && !w->delete_vecprop_element(attached_objects, static_cast<std::uint32_t>(position)))
        return false;
    return !empty(w) || w->delete_property(attached_objects);
}

std::uint32_t NBXAttachedType::objectPosition(const opf::object* w, const opf::object* o) {
    if (w == nullptr || o == nullptr) return static_cast<std::uint32_t>(-1);
    return static_cast<std::uint32_t>(filters::referencePosition(w, attached_objects, o));
}

void NBXAttachedType::objs(const opf::object* w, std::vector<opf::object*>& out) {
    if (w == nullptr) return;
    const opf::value_ref value = w->read_property(attached_objects);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* reference = dynamic_cast<const opf::reference_property*>(element))
            if (reference->value() != nullptr) out.push_back(reference->value());
}

bool NBXAttachedType::containsObject(const opf::object* w, const opf::object* o) {
    return w != nullptr && o != nullptr && filters::isReferencedBy(w, attached_objects, o);
}

bool NBXAttachedType::empty(const opf::object* w) {
    if (w == nullptr) return true;
    const opf::value_ref value = w->read_property(attached_objects);
    const opf::vector_property* list = value.as_vector();
    return list == nullptr || list->empty();
}

}  // namespace nbx::diagrams
