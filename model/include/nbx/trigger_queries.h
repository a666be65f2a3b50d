#pragma once
// What a trigger may be, as the pages that edit triggers ask it: the types,
// levels and events that make sense for the trigger's owner and database,
// and whether it fires on UPDATE. The rules themselves live with the
// trigger's hooks; this is their public face.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXTriggerQueries {
public:
    NBXTriggerQueries() = delete;

    // The trigger's owner kind: 1 a table, 2 a view, 3 the database (the
    // model root), 0 anything else.
    static std::int32_t baseObjectType(const opf::object* trigger);
    // The values of Trigger Type (1 BEFORE, 2 AFTER, 3 INSTEAD OF) and of
    // Trigger Level (1 STATEMENT, 2 FOR EACH ROW, 3 EVENT) the trigger may
    // take in that database, ascending.
    static std::vector<std::int32_t> validTypes(const opf::object* trigger, std::uint32_t database_kind);
    static std::vector<std::int32_t> validLevels(const opf::object* trigger, std::uint32_t database_kind);
    // The events a list of events offers the trigger: the database events for
    // a database trigger, else the DML events, followed by the DDL events
    // outside SQL Server.
    static std::vector<std::string> eventChoices(const opf::object* trigger, std::uint32_t database_kind);
    // Whether the events hold "UPDATE".
    static bool hasUpdateEvent(const opf::object* trigger);
    // The model's category of shared trigger-body scripts, or null; and its
    // scripts in order (none without the category).
    static opf::object* triggerBodiesCategory(opf::model* m);
    static std::vector<opf::object*> triggerBodies(opf::model* m);
};

}  // namespace nbx
