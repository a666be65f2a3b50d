#include "hooks/views/select.h"

namespace nbx::views {

// Not built yet: does nothing.
bool NBXSelect::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelect::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelect::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelect::ns_pre_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelect::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXSelect::ns_post_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t, std::uint32_t) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelect::ns_post_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelect::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

}  // namespace nbx::views
