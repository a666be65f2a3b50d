#include "hooks/database_objects/db2_dimension.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXDB2Dimension::ns_post_prop_get_semantic::do_it(opf::object*, std::uint32_t,
                                                       std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::database_objects
