#include "hooks/diagrams/displayed_prop.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayedProp::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDisplayedProp::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXDisplayedProp::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::diagrams
