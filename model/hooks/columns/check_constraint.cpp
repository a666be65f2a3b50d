#include "hooks/columns/check_constraint.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_pre_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                 const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                    opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                                 bool, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXCheckConstraint::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::columns
