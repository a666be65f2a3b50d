#include "hooks/database_objects/subcat_type.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXSubcatType::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSubcatType::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXSubcatType::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                       const opf::shared_value&, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
