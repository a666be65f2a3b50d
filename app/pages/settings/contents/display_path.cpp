#include "display_path.h"

#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::settings {

void assignOwnerMetaTypes(std::vector<std::uint32_t> types) { ownerMetaTypeList() = std::move(types); }

std::unique_ptr<opf::abstract_property> newBoolProperty(bool value) {
    return std::make_unique<opf::bool_property>(value);
}

void appendReferencedObjects(const opf::object* object, std::vector<opf::object*>& out, std::uint32_t propertyId) {
    if (object == nullptr) return;
    const opf::value_ref value = object->read_property(propertyId);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    out.reserve(out.size() + list->size());
    for (const opf::abstract_property* element : list->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        out.push_back(reference != nullptr ? reference->value() : nullptr);
    }
}

}  // namespace qm::pages::settings
