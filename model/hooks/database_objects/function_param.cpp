#include "hooks/database_objects/function_param.h"

#include "hooks/database_objects/routine_property_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXFunctionParam::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == routine_prop::mode || property_id == routine_prop::as_locator;
}

bool NBXFunctionParam::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != routine_prop::mode && property_id != routine_prop::as_locator) return true;
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    if (property_id == routine_prop::as_locator) {
        value = std::make_unique<opf::bool_property>(false);
    } else if (NBXObject::isDB2zOS(o)) {
        value = std::make_unique<opf::short_property>(0);  // IN
    }
    return true;
}

}  // namespace nbx::database_objects
