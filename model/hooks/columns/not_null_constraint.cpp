#include "hooks/columns/not_null_constraint.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXNotNullConstraint::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                   const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXNotNullConstraint::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXNotNullConstraint::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::columns
