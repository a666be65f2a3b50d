#include "hooks/database_objects/schema.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXSchema::ns_post_prop_get_semantic::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::database_objects
