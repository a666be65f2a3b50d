#include "hooks/relations/relation.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXRelation::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXRelation::ns_post_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t, std::uint32_t) {
    return true;
}

// Not built yet: does nothing.
bool NBXRelation::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXRelation::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                          const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXRelation::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXRelation::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXRelation::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXRelation::ns_pre_set_owner::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::relations
