#include "hooks/diagrams/displayed_type.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayedType::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDisplayedType::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXDisplayedType::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::diagrams
