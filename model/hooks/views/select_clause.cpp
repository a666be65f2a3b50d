#include "hooks/views/select_clause.h"

namespace nbx::views {

// Not built yet: does nothing.
bool NBXSelectClause::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelectClause::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelectClause::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelectClause::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::views
