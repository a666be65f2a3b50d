#include "hooks/database_objects/db2_tablespace_partition_range.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXDB2TablespacePartitionRange::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                             std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXDB2TablespacePartitionRange::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                             const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
