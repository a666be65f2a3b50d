#include "hooks/diagrams/model_subset.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXModelSubset::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXModelSubset::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXModelSubset::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::diagrams
