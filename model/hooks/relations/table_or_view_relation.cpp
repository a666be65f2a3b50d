#include "hooks/relations/table_or_view_relation.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                    opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                     const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_post_set_owner::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_pre_set_owner::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                        opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXTableOrViewRelation::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                     std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::relations
