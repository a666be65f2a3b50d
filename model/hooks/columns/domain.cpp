#include "hooks/columns/domain.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXDomain::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDomain::ns_pre_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDomain::ns_deep_post_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::columns
