#include "models/new_property_values.h"

#include "com/script_classes.h"
#include "opf/meta_model.h"

namespace tpx {
namespace {

qm::automation::DispatchPtr newValueOfPropertyOf(const opf::meta_property* property) {
    if (property == nullptr) return nullptr;
    return newEmptyPropertyValue(property->datatype());
}

}  // namespace

qm::automation::DispatchPtr newValueOfPropertyNamed(const opf::meta_model& metaModel, const std::string& typeName,
                                                    const std::string& propertyName) {
    const opf::meta_object* type = metaModel.meta_object_by_name(typeName);
    return type != nullptr ? newValueOfPropertyOf(type->property_by_name(propertyName)) : nullptr;
}

qm::automation::DispatchPtr newValueOfPropertyWithId(const opf::meta_model& metaModel, std::uint32_t type,
                                                     std::uint32_t property) {
    const opf::meta_object* meta = metaModel.meta_object(type);
    return meta != nullptr ? newValueOfPropertyOf(meta->property(property)) : nullptr;
}

}  // namespace tpx
