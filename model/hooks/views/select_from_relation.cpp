#include "hooks/views/select_from_relation.h"

namespace nbx::views {

// Not built yet: does nothing.
bool NBXSelectFromRelation::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                    const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelectFromRelation::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                   opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXSelectFromRelation::ns_post_set_owner::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelectFromRelation::ns_pre_set_owner::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSelectFromRelation::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

}  // namespace nbx::views
