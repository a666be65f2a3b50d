#include "hooks/database_objects/generic_physical_object.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXGenericPhysicalObject::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                       std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// It reads nothing, so no read copies its value for it.
bool NBXGenericPhysicalObject::ns_post_prop_get::reads(std::uint32_t, bool) const { return false; }

// Not built yet: does nothing.
bool NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string::do_it(opf::object*, std::uint32_t,
                                                                               std::string&, opf::shared_value&) {
    return true;
}

}  // namespace nbx::database_objects
