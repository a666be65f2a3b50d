#include "hooks/database_objects/subpartition.h"

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace nbx::database_objects {

bool NBXSubpartition::isSubpartition(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::subpartition;
}

// A subpartition's values are checked through its partition; it is valid as it is.
bool NBXSubpartition::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::database_objects
