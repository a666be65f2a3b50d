#include "hooks/columns/column_references.h"

#include <memory>

#include "opf/object.h"
#include "opf/property.h"

namespace nbx::columns {

namespace {
constexpr std::uint32_t columns_list = 312;
}

std::uint32_t objectVectorPosition(const opf::vector_property& elements, const opf::object* o) {
    if (o == nullptr) return NBXColumnReferences::not_found;
    const auto& all = elements.elements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(all[i]);
        if (reference != nullptr && reference->value() == o) return static_cast<std::uint32_t>(i);
    }
    return NBXColumnReferences::not_found;
}

std::uint32_t NBXColumnReferences::columnPosition(const opf::object* o, const opf::object* column) {
    if (o == nullptr || column == nullptr) return not_found;
    const std::shared_ptr<opf::abstract_property> value = o->get_property(columns_list);
    const auto* elements = dynamic_cast<const opf::vector_property*>(value.get());
    return elements != nullptr ? objectVectorPosition(*elements, column) : not_found;
}

}  // namespace nbx::columns
