#include "hooks/objects/object_filter.h"

namespace nbx::objects {

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                              bool, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilter::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_delete_vecprop::do_it(opf::object*, std::uint32_t, std::uint32_t,
                                                         const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_insert_vecprop::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                         std::uint32_t, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_post_prop_set_vecprop::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                      std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObjectFilter::ns_obj_create::do_it(opf::object*) { return true; }

}  // namespace nbx::objects
