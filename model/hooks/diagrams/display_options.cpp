#include "hooks/diagrams/display_options.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayOptions::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDisplayOptions::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::diagrams
