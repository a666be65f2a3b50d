#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                         const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                            opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t,
                                                                         const opf::shared_value&, bool, opf::object*) {
    return true;
}

// It reads nothing, so no read copies its value for it.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get::reads(std::uint32_t, bool) const { return false; }

// Not built yet: does nothing.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                         std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::database_objects
