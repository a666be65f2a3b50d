#include "hooks/columns/base_constraint.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXBaseConstraint::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXBaseConstraint::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::columns
