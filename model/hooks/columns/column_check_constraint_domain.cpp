#include "hooks/columns/column_check_constraint_domain.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXColumnCheckConstraintDomain::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                             const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnCheckConstraintDomain::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                                opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t,
                                                                             const opf::shared_value&, bool,
                                                                             opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnCheckConstraintDomain::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::columns
