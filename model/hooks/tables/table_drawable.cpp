#include "hooks/tables/table_drawable.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableDrawable::ns_post_prop_insert_vecprop::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                          std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableDrawable::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                          const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableDrawable::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

}  // namespace nbx::tables
