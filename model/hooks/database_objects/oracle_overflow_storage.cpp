#include "hooks/database_objects/oracle_overflow_storage.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXOracleOverflowStorage::ns_obj_create::do_it(opf::object*) { return true; }

}  // namespace nbx::database_objects
