#pragma once
// Triggers (13): the types, levels and events that make sense on a table, a
// view or the database in each database family; the event list as text in
// both directions; the three exclusive ways of holding the body (a text, a
// template, a template script of the model) and the body evaluated from a
// template; defaults, editability and completeness.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Trigger (13), and the trigger queries.
class NBXTrigger {
public:
    NBXTrigger() = delete;

    enum TRIGGER_TYPE : std::int32_t { BEFORE = 1, AFTER = 2, INSTEAD_OF = 3 };
    enum TRIGGER_LEVEL : std::int32_t { STATEMENT_LEVEL = 1, ROW_LEVEL = 2, EVENT_LEVEL = 3 };
    enum TRIGGER_SCOPE : std::int16_t { DATABASE_SCOPE = 0, ALL_SERVER_SCOPE = 1 };
    enum BASE_OBJECT_TYPE : std::int32_t { NO_BASE = 0, TABLE_BASE = 1, VIEW_BASE = 2, DATABASE_BASE = 3 };

    static bool isTrigger(const opf::object* o);
    // By the owner's type: table or table template 1, view or materialized
    // view 2, the model root 3, anything else 0.
    static BASE_OBJECT_TYPE baseObjectType(const opf::object* trigger);
    // Append 1, 2 and 3.
    static void triggerTypes(std::vector<std::int32_t>& out);
    static void triggerLevels(std::vector<std::int32_t>& out);
    static bool triggerTypeValid(std::int32_t type, std::int32_t base, std::uint32_t database_kind);
    static bool triggerLevelValid(std::int32_t level, std::int32_t base, std::uint32_t database_kind);

    // The event vocabularies; each replaces the vector's content.
    static void dmlEvents(std::vector<std::string>& out);
    static void ddlEvents(std::vector<std::string>& out);
    static void databaseEvents(std::vector<std::string>& out);
    // Whether the name is a database event (every DDL event is one); exact letter case.
    static bool isDatabaseEvent(const std::string& event);

    // The events as one text, as the trigger's database writes them.
    static std::string triggeringEventAsString(const opf::object* trigger, const std::vector<std::string>& events);
    // The names of an event text: white space separates, every punctuation
    // character is a name of its own, "OR" (any case) and "," are dropped.
    static std::vector<std::string> triggeringEventFromString(const std::string& text);
    // Appends the column names of the description's UPDATE OF list (up to
    // the word ON); answers the vector's size, 0 with the vector untouched
    // when there is no UPDATE OF.
    static std::size_t parseTriggerDescriptionForUpdateColumns(const std::string& description,
                                                               std::vector<std::string>& columns);

    static TRIGGER_SCOPE scope(const opf::object* trigger);
    // Index of the first event of that name (exact), or -1.
    static std::int32_t triggeringEventPosition(const opf::object* trigger, const std::string& event);
    // Index of the first update column that is the column, or -1.
    static std::int32_t updateColumnPosition(const opf::object* trigger, const opf::object* column);
    // The first When Expression child, or null.
    static opf::object* whenExpression(const opf::object* trigger);
    // Whether the events hold "UPDATE" (exact letter case).
    static bool hasUpdateEvent(const opf::object* trigger);
    static bool allowsPropToBeSet(const opf::object* trigger, std::uint32_t property_id);

    // The event name of an old model's event code; empty for a code without
    // one. Every name is one the event vocabularies hold.
    static std::string deprecatedEventName(std::int32_t code);
    // The old code of an event name, in the vocabulary's spelling or the one
    // old models wrote; -1 when none.
    static std::int32_t deprecatedEventCode(const std::string& name);
    // Turns the trigger's old event codes (170) into event names (171) and
    // deletes the codes; false without codes or when a change is refused.
    [[nodiscard]] static bool convertDeprecatedTriggeringEvent(opf::object* trigger);

    // The model's "Trigger Body" script category, or null.
    static opf::object* triggerBodiesCategory(opf::model* m);
    // Appends its scripts in order; answers the vector's size, 0 (vector
    // untouched) without the category.
    static std::size_t triggerBodies(opf::model* m, std::vector<opf::object*>& out);
    // Completeness, with one reason appended to `reasons` (when given) for
    // the first check that fails.
    static bool complete(const opf::object* trigger, std::string* reasons);

    class ns_post_prop_get;
    class ns_pre_prop_set;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
};

class NBXTrigger::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTrigger::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTrigger::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 18603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXTrigger::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTrigger::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18605> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTrigger::ns_post_prop_set_not_inheritable final : public mark_rules_hook<18606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
