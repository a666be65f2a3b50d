#include "hooks/keys/key_constraint.h"

namespace nbx::keys {

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                                     std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_insert_vecprop::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                          std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_pre_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_pre_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXKeyConstraint::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                          const opf::shared_value&, opf::object*) {
    return true;
}

}  // namespace nbx::keys
