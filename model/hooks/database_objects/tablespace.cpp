#include "hooks/database_objects/tablespace.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXTablespace::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTablespace::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXTablespace::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXTablespace::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTablespace::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTablespace::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTablespace::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTablespace::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&, bool,
                                                            opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
