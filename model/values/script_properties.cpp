#include "nbx/script_properties.h"

#include <algorithm>
#include <iterator>

#include "values/text_property_ids.h"

namespace nbx {

bool isTypeScriptProperty(std::uint32_t property_id) {
    return std::binary_search(std::begin(values::type_script_property_ids), std::end(values::type_script_property_ids),
                              property_id);
}

}  // namespace nbx
