#include "display_path.h"

#include "nbx/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::settings {

std::vector<std::uint32_t>& ownerMetaTypeList() {
    static std::vector<std::uint32_t> list;
    return list;
}

void collectOwnerMetaTypes(const opf::object* object) {
    // Iterative from the object up, then reversed onto the list: the path
    // runs from the outermost owner down.
    std::vector<std::uint32_t> path;
    for (const opf::object* o = object; o != nullptr && !nbx::NBXModel::isModel(o); o = o->owner())
        path.push_back(o->type());
    ownerMetaTypeList().insert(ownerMetaTypeList().end(), path.rbegin(), path.rend());
}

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
