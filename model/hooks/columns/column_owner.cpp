#include "hooks/columns/column_owner.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXColumnOwner::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXColumnOwner::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXColumnOwner::ns_post_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXColumnOwner::ns_post_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t, std::uint32_t) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnOwner::ns_post_prop_change_vecprop_elem_order::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                                   std::uint32_t, opf::object*) {
    return true;
}

}  // namespace nbx::columns
