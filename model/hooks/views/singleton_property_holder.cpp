#include "hooks/views/singleton_property_holder.h"

namespace nbx::views {

// Not built yet: does nothing.
bool NBXSingletonPropertyHolder::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXSingletonPropertyHolder::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXSingletonPropertyHolder::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::views
