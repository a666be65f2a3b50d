#include "hooks/objects/object_filter_owner.h"

namespace nbx::objects {

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                   const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                   std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                      opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t,
                                                                   const opf::shared_value&, bool, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_set_child_order::do_it(opf::object*, opf::object*, std::uint32_t, std::uint32_t) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilterOwner::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                              const opf::shared_value&, opf::object*) {
    return true;
}

}  // namespace nbx::objects
