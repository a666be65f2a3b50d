#include "hooks/database_objects/observe_inherits_from.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXObserveInheritsFrom::ns_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObserveInheritsFrom::ns_post_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXObserveInheritsFrom::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXObserveInheritsFrom::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::database_objects
