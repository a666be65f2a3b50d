#include "hooks/diagrams/displayed_option.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayedOption::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::diagrams
