#include "hooks/tables/table_or_mview.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableOrMView::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrMView::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrMView::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrMView::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrMView::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrMView::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrMView::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::tables
