#include "hooks/database_objects/oracle_lob_storage.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXOracleLobStorage::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                  const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXOracleLobStorage::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

}  // namespace nbx::database_objects
