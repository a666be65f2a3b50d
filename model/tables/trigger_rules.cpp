#include "tables/trigger_rules.h"

#include <string>

#include "hooks/database_objects/trigger.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/dependency_decisions.h"
#include "tables/dependency_rule_rows.h"

namespace nbx::tables {

namespace {

constexpr std::int32_t level_row = 2;
constexpr std::int32_t type_after = 2;

bool isConstraintTrigger(const opf::object* o) { return NBXObject::boolProp(o, prop::is_constraint, false); }

// Sets an Integer option of a constraint trigger to the value it must have.
// A refused set has rolled the change back already; the rule reports it, so
// that the change that made the trigger a constraint trigger is refused too
// instead of seeming to succeed.
bool force(opf::object* o, std::uint32_t property_id, std::int32_t required) {
    if (!isConstraintTrigger(o) || NBXObject::intProp(o, property_id) == required) return true;
    return o->set_property(property_id, opf::int_property(required));
}

}  // namespace

bool triggerHasUpdateEvent(const opf::object* trigger) {
    const std::uint32_t count = opf::vector_prop_size(trigger, prop::triggering_event);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (opf::compare_no_case(opf::string_at_vector_prop_pos(trigger, prop::triggering_event, i), "UPDATE") == 0)
            return true;
    }
    return false;
}

bool remove_update_columns_rule::apply(opf::object* o, std::uint32_t) const {
    if (triggerHasUpdateEvent(o) || !o->has_local_property(prop::update_columns)) return true;
    return o->delete_property(prop::update_columns);
}

bool set_level_row_rule::apply(opf::object* o, std::uint32_t) const { return force(o, prop::trigger_level, level_row); }

bool set_type_after_rule::apply(opf::object* o, std::uint32_t) const {
    return force(o, prop::trigger_type, type_after);
}

namespace decisions {

bool triggerAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXTrigger::allowsPropToBeSet(o, property_id);
}

}  // namespace decisions

}  // namespace nbx::tables
