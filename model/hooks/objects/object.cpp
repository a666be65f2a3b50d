#include "hooks/objects/object.h"

namespace nbx::objects {

// Not built yet: does nothing.
bool NBXObject::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXObject::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                        const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObject::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_post_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObject::ns_physorder_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                 opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObject::ns_physorder_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                  const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObject::ns_physorder_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                  std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXObject::generate_name_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::objects
