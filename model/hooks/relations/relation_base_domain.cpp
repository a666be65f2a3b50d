#include "hooks/relations/relation_base_domain.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXRelationBaseDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                    std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXRelationBaseDomain::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                    const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::relations
