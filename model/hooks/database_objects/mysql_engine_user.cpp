#include "hooks/database_objects/mysql_engine_user.h"

namespace nbx::database_objects {

// It reads nothing, so no read copies its value for it.
bool NBXMySQLEngineUser::ns_post_prop_get::reads(std::uint32_t, bool) const { return false; }

// Not built yet: does nothing.
bool NBXMySQLEngineUser::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::database_objects
