#include "hooks/relations/object_lists.h"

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

bool appendReferenceOnce(opf::object* o, std::uint32_t property_id, opf::object* target) {
    if (o == nullptr || target == nullptr) return false;
    if (referencesContain(o, property_id, target)) return true;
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
