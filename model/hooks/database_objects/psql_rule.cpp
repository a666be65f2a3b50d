#include "hooks/database_objects/psql_rule.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXPSQLRule::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::database_objects
