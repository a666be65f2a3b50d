#include "hooks/relations/object_lists.h"

#include <algorithm>

#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

std::vector<opf::object*> references(const opf::object* o, std::uint32_t property_id) {
    std::vector<opf::object*> out;
    if (o == nullptr) return out;
    const opf::value_ref value = o->read_property(property_id);
    const opf::vector_property* vec = value.as_vector();
    if (vec == nullptr) return out;
    out.reserve(vec->size());
    for (const opf::abstract_property* element : vec->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        if (reference != nullptr && reference->value() != nullptr) out.push_back(reference->value());
    }
    return out;
}

bool referencesContain(const opf::object* o, std::uint32_t property_id, const opf::object* target) {
    return o != nullptr && target != nullptr &&
           opf::vector_prop_object_position(o, target, property_id) != opf::not_found;
}

namespace {

// Whether the object may reference the target through a vector it holds
// itself: only if it is among the objects the framework lists as
// referencing the target. The targets here (relations) are referenced by a
// handful of objects, while the vector may hold thousands (the relations of
// a table that is the parent of every other): asking the target keeps a new
// entry's cost from growing with the vector.
bool mayHoldReference(const opf::object* o, std::uint32_t property_id, const opf::object* target) {
    if (!o->has_local_property(property_id)) return true;
    const std::vector<opf::object*> referencing = target->referencing_objects();
    return std::find(referencing.begin(), referencing.end(), o) != referencing.end();
}

}  // namespace

bool appendReferenceOnce(opf::object* o, std::uint32_t property_id, opf::object* target) {
    if (o == nullptr || target == nullptr) return false;
    if (mayHoldReference(o, property_id, target) && referencesContain(o, property_id, target)) return true;
    return o->append_vecprop_element(property_id, opf::reference_property(target));
}

bool deleteReference(opf::object* o, std::uint32_t property_id, const opf::object* target) {
    if (o == nullptr) return true;
    const std::uint32_t at = opf::vector_prop_object_position(o, target, property_id);
    if (at == opf::not_found) return true;
    return o->delete_vecprop_element(property_id, at);
}

opf::object* referenceOf(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return nullptr;
    const opf::value_ref value = o->read_property(property_id);
    opf::object* const* target = value.as<opf::object*>();
    return target != nullptr ? *target : nullptr;
}

}  // namespace nbx::relations
