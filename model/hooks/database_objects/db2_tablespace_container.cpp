#include "hooks/database_objects/db2_tablespace_container.h"

#include <memory>

#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

// A container is a file unless it says it is a device.
bool NBXDB2TablespaceContainer::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                                        std::unique_ptr<opf::abstract_property>& value) {
    constexpr std::uint32_t file = 960;
    if (property_id == file && value == nullptr) value = std::make_unique<opf::bool_property>(true);
    return true;
}

}  // namespace nbx::database_objects
