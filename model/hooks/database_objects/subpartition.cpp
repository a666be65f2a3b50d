#include "hooks/database_objects/subpartition.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXSubpartition::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::database_objects
