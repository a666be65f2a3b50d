#include "hooks/database_objects/synonym.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXSynonym::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSynonym::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXSynonym::ns_post_prop_get_as_string_semantic::do_it(opf::object*, std::uint32_t, std::string&,
                                                            opf::shared_value&) {
    return true;
}

}  // namespace nbx::database_objects
