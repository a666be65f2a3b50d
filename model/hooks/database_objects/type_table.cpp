#include "hooks/database_objects/type_table.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXTypeTable::ns_obj_create::do_it(opf::object*) { return true; }

}  // namespace nbx::database_objects
