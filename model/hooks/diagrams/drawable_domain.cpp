#include "hooks/diagrams/drawable_domain.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDrawableDomain::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXDrawableDomain::ns_post_prop_insert_vecprop::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                           std::uint32_t, opf::object*) {
    return true;
}

}  // namespace nbx::diagrams
