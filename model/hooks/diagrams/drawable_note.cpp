#include "hooks/diagrams/drawable_note.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDrawableNote::ns_obj_create::do_it(opf::object*) { return true; }

}  // namespace nbx::diagrams
