#include "hooks/database_objects/property_read_only.h"

#include <algorithm>

namespace nbx::database_objects {

bool NSPropertyReadOnly::do_it(opf::object*, std::uint32_t property_id, const opf::abstract_property*, opf::object*) {
    return std::find(property_ids_.begin(), property_ids_.end(), property_id) == property_ids_.end();
}

}  // namespace nbx::database_objects
