#include "hooks/diagrams/displayed_contents_domain.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayedContentsDomain::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                         const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDisplayedContentsDomain::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::diagrams
