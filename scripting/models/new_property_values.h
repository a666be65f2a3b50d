#pragma once
// What CreatePropertyValue answers, on the model wrapper (the model's own
// meta model, with its user-defined properties) and on the script framework
// (the application's): a new empty value of the datatype of one property of
// one meta type. Only the first meta type of the name is searched, its name
// compared exactly; null when the type or its property is missing or the
// datatype makes no values.

#include <cstdint>
#include <string>

#include "qm/automation/dispatch.h"

namespace opf {
class meta_model;
}

namespace tpx {

qm::automation::DispatchPtr newValueOfPropertyNamed(const opf::meta_model& metaModel, const std::string& typeName,
                                                    const std::string& propertyName);
qm::automation::DispatchPtr newValueOfPropertyWithId(const opf::meta_model& metaModel, std::uint32_t type,
                                                     std::uint32_t property);

}  // namespace tpx
