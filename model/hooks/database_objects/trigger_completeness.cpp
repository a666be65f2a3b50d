// Whether a trigger has what its DDL needs. The checks stop at the first
// that fails; each failure names the trigger in one line of the reasons.

#include <string>
#include <vector>

#include "hooks/database_objects/trigger.h"
#include "hooks/database_objects/trigger_property_ids.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

bool triggerIncomplete(const opf::object* trigger, std::string* reasons, const char* sentence) {
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons += NBXObject::metaName(trigger) + " " + opf::object_full_path_name(trigger) + sentence;
    }
    return false;
}

std::vector<std::string> triggerEventList(const opf::object* trigger) {
    std::vector<std::string> names;
    const opf::value_ref value = trigger->read_property(trigger_property::triggering_event);
    if (const opf::vector_property* list = value.as_vector()) {
        for (const opf::abstract_property* element : list->elements())
            if (const auto* text = dynamic_cast<const opf::string_property*>(element)) names.push_back(text->value());
    }
    return names;
}

}  // namespace

bool NBXTrigger::complete(const opf::object* trigger, std::string* reasons) {
    if (trigger == nullptr) return true;
    const std::uint32_t kind = NBXObject::databaseType(trigger);
    const bool oracle = NBXDatabaseOracle::isOracleDatabase(kind);
    const BASE_OBJECT_TYPE base = baseObjectType(trigger);
    if (NBXDatabasePSQL::is82(kind)) {
        if (!trigger->has_property(trigger_property::function))
            return triggerIncomplete(trigger, reasons, " has no trigger function.");
    } else if (!trigger->has_property(trigger_property::trigger_body_script) &&
               !trigger->has_property(trigger_property::trigger_body_script_ref) &&
               !trigger->has_property(trigger_property::trigger_body_text)) {
        return triggerIncomplete(trigger, reasons, " has no body defined.");
    }
    if (oracle) {
        if (!trigger->has_property(trigger_property::trigger_level))
            return triggerIncomplete(trigger, reasons, " has no level defined.");
        const std::int32_t level = NBXObject::intProp(trigger, trigger_property::trigger_level);
        if ((base == DATABASE_BASE && level == ROW_LEVEL) ||
            ((base == TABLE_BASE || base == VIEW_BASE) && level == EVENT_LEVEL))
            return triggerIncomplete(trigger, reasons, " mismatched level defined.");
    }
    if (!trigger->has_property(trigger_property::trigger_type))
        return triggerIncomplete(trigger, reasons, " has no type defined defined.");
    if (oracle && NBXObject::intProp(trigger, trigger_property::trigger_type) == INSTEAD_OF && base != VIEW_BASE)
        return triggerIncomplete(trigger, reasons, " mismatched type defined.");
    if (!trigger->has_property(trigger_property::triggering_event))
        return triggerIncomplete(trigger, reasons, " has no triggering event defined defined.");
    if (oracle) {
        const bool database_trigger = base == DATABASE_BASE;
        for (const std::string& event : triggerEventList(trigger))
            if (isDatabaseEvent(event) != database_trigger)
                return triggerIncomplete(trigger, reasons, " mismatched triggering event defined.");
        if (trigger->has_property(trigger_property::update_columns) && (!hasUpdateEvent(trigger) || database_trigger))
            return triggerIncomplete(trigger, reasons, " has update columns defined and the wrong type and/or event.");
    }
    return true;
}

}  // namespace nbx::database_objects
