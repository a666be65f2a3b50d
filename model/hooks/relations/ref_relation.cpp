#include "hooks/relations/ref_relation.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXRefRelation::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::relations
