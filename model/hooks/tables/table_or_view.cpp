#include "hooks/tables/table_or_view.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableOrView::ns_post_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t, std::uint32_t) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrView::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrView::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                             const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrView::ns_post_prop_change_vecprop_elem_order::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                                   std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrView::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrView::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXTableOrView::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrView::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrView::ns_pre_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t) { return true; }

}  // namespace nbx::tables
