#include "hooks/relations/parent_to_rels_obj.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXParentToRelsObj::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXParentToRelsObj::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                opf::object*) {
    return true;
}

}  // namespace nbx::relations
