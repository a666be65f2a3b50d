#include "hooks/database_objects/trigger.h"

#include <memory>
#include <string>
#include <vector>

#include "hooks/database_objects/trigger_property_ids.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_texts.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {

namespace {

const opf::vector_property* triggerVector(const opf::value_ref& value) { return value.as_vector(); }

std::vector<std::string> triggerEventNames(const opf::abstract_property* value) {
    std::vector<std::string> names;
    const auto* list = dynamic_cast<const opf::vector_property*>(value);
    if (list == nullptr) return names;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* text = dynamic_cast<const opf::string_property*>(element)) names.push_back(text->value());
    return names;
}

std::vector<std::string> triggerEvents(const opf::object* trigger) {
    const opf::value_ref value = trigger->read_property(trigger_property::triggering_event);
    return triggerEventNames(value.get());
}

std::unique_ptr<opf::vector_property> triggerEventVector(const std::vector<std::string>& names) {
    auto list = std::make_unique<opf::vector_property>();
    for (const std::string& event : names) list->push_back(new opf::string_property(event));
    return list;
}

bool triggerIsPSQL(const opf::object* trigger) { return NBXDatabasePSQL::is82(NBXObject::databaseType(trigger)); }

opf::object* triggerChildNamed(const opf::object* owner, std::string_view name) {
    return owner != nullptr ? opf::child_by_name(owner, std::string(name), meta_type::script_category, true) : nullptr;
}

// The names of the trigger's Param children, joined; PostgreSQL quotes each.
std::string triggerParameters(const opf::object* trigger) {
    std::vector<opf::object*> params;
    opf::children_by_type(trigger, params, meta_type::param);
    const bool quoted = triggerIsPSQL(trigger);
    std::string text;
    for (const opf::object* param : params) {
        if (!text.empty()) text += ", ";
        text += quoted ? "'" + opf::object_name(param) + "'" : opf::object_name(param);
    }
    return text;
}

std::unique_ptr<opf::abstract_property> triggerDefault(const opf::object* trigger, std::uint32_t property_id) {
    const std::uint32_t kind = NBXObject::databaseType(trigger);
    switch (property_id) {
    case trigger_property::trigger_type: {
        std::int32_t type = NBXTrigger::AFTER;
        if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) {
            const opf::object* owner = trigger->owner();
            if (owner != nullptr && owner->type() == meta_type::view) type = NBXTrigger::INSTEAD_OF;
        } else if (NBXDatabaseDB2::isDB2Database(kind)) {
            type = NBXTrigger::BEFORE;
        }
        return std::make_unique<opf::int_property>(type);
    }
    case trigger_property::triggering_event: return triggerEventVector({"INSERT"});
    case trigger_property::trigger_body_script: {
        const opf::object* script = NBXObject::referenceProp(trigger, trigger_property::trigger_body_script_ref);
        std::string text = NBXScript::text(script);
        if (text.empty()) return nullptr;
        return std::make_unique<opf::string_property>(std::move(text));
    }
    case trigger_property::trigger_level:
        return std::make_unique<opf::int_property>(NBXDatabasePSQL::is82(kind) ? NBXTrigger::STATEMENT_LEVEL
                                                                               : NBXTrigger::ROW_LEVEL);
    case trigger_property::parameters: {
        std::string parameters = triggerParameters(trigger);
        if (parameters.empty()) return nullptr;
        return std::make_unique<opf::string_property>(std::move(parameters));
    }
    case trigger_property::scope: return std::make_unique<opf::short_property>(NBXTrigger::DATABASE_SCOPE);
    case trigger_property::referencing_old_as: return std::make_unique<opf::string_property>("OLD");
    case trigger_property::referencing_new_as: return std::make_unique<opf::string_property>("NEW");
    case trigger_property::generate_at_end: return std::make_unique<opf::bool_property>(false);
    default: return nullptr;
    }
}

// The body a template makes. A failed run leaves the stored body; a read of
// the body by its own template while it runs yields nothing (and fails the run).
bool evaluateTriggerBody(opf::object* trigger, std::unique_ptr<opf::abstract_property>& value) {
    const std::string script = opf::value_of<std::string>(*trigger, trigger_property::trigger_body_script);
    if (script.empty()) return true;
    std::string body;
    std::string error;
    switch (evaluatePropertyTemplate(trigger, trigger_property::trigger_body_text, script, body, error)) {
    case NBXEvaluation::evaluated: value = std::make_unique<opf::string_property>(std::move(body)); return true;
    case NBXEvaluation::no_engine: return true;  // the stored body, as the user wrote it
    case NBXEvaluation::failed: return true;
    case NBXEvaluation::refused: return false;
    }
    return true;
}

// The body is held one way only: setting one way deletes the other two.
bool deleteOtherBodies(opf::object* trigger, std::uint32_t first, std::uint32_t second) {
    return trigger->delete_property(first) && trigger->delete_property(second);
}

bool updateColumnsBelongToTrigger(const opf::object* trigger, const opf::abstract_property* value) {
    const auto* list = dynamic_cast<const opf::vector_property*>(value);
    if (list == nullptr) return true;
    const opf::object* owner = trigger->owner();
    for (const opf::abstract_property* element : list->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        if (reference == nullptr || reference->value() == nullptr) continue;
        if (reference->value()->owner() != owner) return false;
    }
    return true;
}

const NBXPropertyDependency::rule_table& triggerRules() {
    return tables::dependencyRules(tables::table_owner::trigger);
}

}  // namespace

bool NBXTrigger::isTrigger(const opf::object* o) { return o != nullptr && o->type() == meta_type::trigger; }

NBXTrigger::BASE_OBJECT_TYPE NBXTrigger::baseObjectType(const opf::object* trigger) {
    const opf::object* owner = trigger != nullptr ? trigger->owner() : nullptr;
    if (owner == nullptr) return NO_BASE;
    switch (owner->type()) {
    case meta_type::table:
    case meta_type::table_template: return TABLE_BASE;
    case meta_type::view:
    case meta_type::materialized_view: return VIEW_BASE;
    case opf::meta_type::model: return DATABASE_BASE;
    default: return NO_BASE;
    }
}

void NBXTrigger::triggerTypes(std::vector<std::int32_t>& out) { out.insert(out.end(), {BEFORE, AFTER, INSTEAD_OF}); }

void NBXTrigger::triggerLevels(std::vector<std::int32_t>& out) {
    out.insert(out.end(), {STATEMENT_LEVEL, ROW_LEVEL, EVENT_LEVEL});
}

bool NBXTrigger::triggerTypeValid(std::int32_t type, std::int32_t base, std::uint32_t database_kind) {
    if (NBXDatabaseSQLServer::isSQLServerDatabase(database_kind)) {
        if (type == AFTER) return true;
        return type == INSTEAD_OF && (base == TABLE_BASE || base == VIEW_BASE);
    }
    if (type == INSTEAD_OF) return base == VIEW_BASE;
    return type == BEFORE || type == AFTER;
}

bool NBXTrigger::triggerLevelValid(std::int32_t level, std::int32_t base, std::uint32_t database_kind) {
    switch (level) {
    case EVENT_LEVEL: return base == DATABASE_BASE && !NBXDatabasePSQL::is82(database_kind);
    case ROW_LEVEL: return base != DATABASE_BASE;
    case STATEMENT_LEVEL: return true;
    default: return false;
    }
}

NBXTrigger::TRIGGER_SCOPE NBXTrigger::scope(const opf::object* trigger) {
    return NBXObject::shortProp(trigger, trigger_property::scope, 0) == ALL_SERVER_SCOPE ? ALL_SERVER_SCOPE
                                                                                         : DATABASE_SCOPE;
}

std::int32_t NBXTrigger::triggeringEventPosition(const opf::object* trigger, const std::string& event) {
    if (trigger == nullptr) return -1;
    const std::vector<std::string> events = triggerEvents(trigger);
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i] == event) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t NBXTrigger::updateColumnPosition(const opf::object* trigger, const opf::object* column) {
    if (trigger == nullptr) return -1;
    const opf::value_ref value = trigger->read_property(trigger_property::update_columns);
    const opf::vector_property* list = triggerVector(value);
    if (list == nullptr) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(list->element_at(i));
        if (reference != nullptr && reference->value() == column) return static_cast<std::int32_t>(i);
    }
    return -1;
}

opf::object* NBXTrigger::whenExpression(const opf::object* trigger) {
    return trigger != nullptr ? trigger->child_at(meta_type::when_expression, 0) : nullptr;
}

bool NBXTrigger::hasUpdateEvent(const opf::object* trigger) { return triggeringEventPosition(trigger, "UPDATE") >= 0; }

bool NBXTrigger::allowsPropToBeSet(const opf::object* trigger, std::uint32_t property_id) {
    if (trigger == nullptr) return false;
    const bool psql = triggerIsPSQL(trigger);
    const auto is_constraint = [trigger] {
        return NBXObject::boolProp(trigger, trigger_property::is_constraint, false);
    };
    switch (property_id) {
    case trigger_property::trigger_type:
    case trigger_property::trigger_level: return !psql || !is_constraint();
    case trigger_property::update_columns: return hasUpdateEvent(trigger);
    case trigger_property::deferrable: return !psql || is_constraint();
    case trigger_property::deferred:
        return !psql || (is_constraint() && NBXObject::boolProp(trigger, trigger_property::deferrable, false));
    case trigger_property::referencing_old_table_as:
    case trigger_property::referencing_new_table_as: {
        const std::int32_t type = NBXObject::intProp(trigger, trigger_property::trigger_type);
        return type == AFTER || type == INSTEAD_OF;
    }
    default: return true;
    }
}

bool NBXTrigger::convertDeprecatedTriggeringEvent(opf::object* trigger) {
    if (trigger == nullptr || !trigger->has_local_property(trigger_property::deprecated_triggering_event)) return false;
    const opf::value_ref codes = trigger->read_property(trigger_property::deprecated_triggering_event);
    const opf::vector_property* list = triggerVector(codes);
    std::vector<std::string> names;
    if (list != nullptr) {
        for (const opf::abstract_property* element : list->elements()) {
            const auto* code = dynamic_cast<const opf::int_property*>(element);
            if (code == nullptr) continue;
            std::string event = deprecatedEventName(code->value());
            if (!event.empty()) names.push_back(std::move(event));
        }
    }
    return trigger->set_property(trigger_property::triggering_event, *triggerEventVector(names)) &&
           trigger->delete_property(trigger_property::deprecated_triggering_event);
}

opf::object* NBXTrigger::triggerBodiesCategory(opf::model* m) {
    if (m == nullptr) return nullptr;
    const opf::object* root = m->as_object();
    const opf::object* scripts = root != nullptr ? root->child_at(meta_type::script_category, 0) : nullptr;
    const opf::object* database = triggerChildNamed(scripts, texts::database_scripts_category);
    const opf::object* family =
        triggerChildNamed(database, NBXDatabase::databaseScriptsFolder(NBXModel::databaseType(m)));
    return triggerChildNamed(family, texts::trigger_body_category);
}

std::size_t NBXTrigger::triggerBodies(opf::model* m, std::vector<opf::object*>& out) {
    const opf::object* category = triggerBodiesCategory(m);
    if (category == nullptr) return 0;
    opf::children_by_type(category, out, meta_type::script);
    return out.size();
}

bool NBXTrigger::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                         std::unique_ptr<opf::abstract_property>& value) {
    if (value == nullptr) {
        if (std::unique_ptr<opf::abstract_property> made = triggerDefault(o, property_id)) value = std::move(made);
    }
    if (property_id == trigger_property::trigger_body_text) return evaluateTriggerBody(o, value);
    return true;
}

bool NBXTrigger::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, opf::object*) {
    switch (property_id) {
    case trigger_property::trigger_body_text:
        return deleteOtherBodies(o, trigger_property::trigger_body_script, trigger_property::trigger_body_script_ref);
    case trigger_property::trigger_body_script:
        return deleteOtherBodies(o, trigger_property::trigger_body_text, trigger_property::trigger_body_script_ref);
    case trigger_property::trigger_body_script_ref:
        return deleteOtherBodies(o, trigger_property::trigger_body_script, trigger_property::trigger_body_text);
    case trigger_property::update_columns: return updateColumnsBelongToTrigger(o, new_value);
    default: return true;
    }
}

bool NBXTrigger::ns_post_prop_get_as_string_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                            std::string& text, opf::shared_value& value) {
    if (property_id != trigger_property::triggering_event) return true;
    std::vector<std::string> events;
    if (value != nullptr) {
        events = triggerEventNames(value.get());
    } else {
        const opf::value_ref effective = o->read_property(trigger_property::triggering_event);
        if (!effective) return false;
        events = triggerEventNames(effective.get());
    }
    text = triggeringEventAsString(o, events);
    return true;
}

// The trigger's dependent properties follow the one that changed.
bool NBXTrigger::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                         const opf::shared_value&, opf::object*, opf::object*) {
    return triggerRules().apply_rules(o, property_id);
}

bool NBXTrigger::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                            opf::object*) {
    return triggerRules().apply_rules(o, property_id);
}

bool NBXTrigger::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                         const opf::shared_value&, bool, opf::object*) {
    return triggerRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
