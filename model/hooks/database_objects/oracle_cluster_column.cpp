#include "hooks/database_objects/oracle_cluster_column.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXOracleClusterColumn::ns_obj_create::do_it(opf::object*) { return true; }

}  // namespace nbx::database_objects
