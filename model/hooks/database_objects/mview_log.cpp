#include "hooks/database_objects/mview_log.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXMViewLog::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXMViewLog::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXMViewLog::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                          const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
