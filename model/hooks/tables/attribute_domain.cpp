#include "hooks/tables/attribute_domain.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXAttributeDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::tables
