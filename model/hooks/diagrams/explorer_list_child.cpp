#include "hooks/diagrams/explorer_list_child.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXExplorerListChild::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                   std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXExplorerListChild::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                   const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXExplorerListChild::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::diagrams
