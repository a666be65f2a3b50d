#include "hooks/database_objects/procedure.h"

#include "hooks/database_objects/routine_property_ids.h"
#include "hooks/database_objects/routine_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

namespace p = routine_prop;

bool procedureDefaultsProperty(std::uint32_t id) { return id == p::dynamic_result_sets || id == p::commit_on_return; }

}  // namespace

bool NBXProcedure::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return procedureDefaultsProperty(property_id);
}

bool NBXProcedure::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                           std::unique_ptr<opf::abstract_property>& value) {
    if (!procedureDefaultsProperty(property_id)) return true;
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    if (property_id == p::dynamic_result_sets)
        value = std::make_unique<opf::int_property>(0);
    else
        value = std::make_unique<opf::bool_property>(false);
    return true;
}

bool NBXProcedure::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                           const opf::shared_value&, opf::object*, opf::object*) {
    return routine_rules::procedureRules().apply_rules(o, property_id);
}

bool NBXProcedure::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                              opf::object*) {
    return routine_rules::procedureRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
