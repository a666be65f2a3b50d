#include "hooks/database_objects/delete_vec_prop_if_empty.h"

#include <algorithm>

#include "opf/object.h"
#include "opf/value_read.h"

namespace nbx::database_objects {

bool NSDeleteVecPropIfEmpty::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t, const opf::shared_value&,
                                   opf::object*) {
    if (o->state() == opf::state_being_deleted || o->state() == opf::state_deleted) return true;
    if (std::find(property_ids_.begin(), property_ids_.end(), property_id) == property_ids_.end()) return true;
    const opf::value_ref value = o->read_property(property_id);
    const opf::vector_property* vector = value.as_vector();
    if (!vector || !vector->empty()) return true;
    return o->delete_property(property_id);
}

}  // namespace nbx::database_objects
