#include "nbx/trigger_queries.h"

#include "hooks/database_objects/trigger.h"
#include "nbx/database_families.h"

namespace nbx {

std::int32_t NBXTriggerQueries::baseObjectType(const opf::object* trigger) {
    return database_objects::NBXTrigger::baseObjectType(trigger);
}

std::vector<std::int32_t> NBXTriggerQueries::validTypes(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::int32_t> all;
    database_objects::NBXTrigger::triggerTypes(all);
    std::vector<std::int32_t> out;
    const std::int32_t base = database_objects::NBXTrigger::baseObjectType(trigger);
    for (std::int32_t type : all)
        if (database_objects::NBXTrigger::triggerTypeValid(type, base, database_kind)) out.push_back(type);
    return out;
}

std::vector<std::int32_t> NBXTriggerQueries::validLevels(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::int32_t> all;
    database_objects::NBXTrigger::triggerLevels(all);
    std::vector<std::int32_t> out;
    const std::int32_t base = database_objects::NBXTrigger::baseObjectType(trigger);
    for (std::int32_t level : all)
        if (database_objects::NBXTrigger::triggerLevelValid(level, base, database_kind)) out.push_back(level);
    return out;
}

std::vector<std::string> NBXTriggerQueries::eventChoices(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::string> out;
    // The system and DDL events are Oracle's: every other database fires
    // its triggers on the rows of a table or view alone.
    const bool oracle = NBXDatabaseOracle::isOracleDatabase(database_kind);
    if (database_objects::NBXTrigger::baseObjectType(trigger) == database_objects::NBXTrigger::DATABASE_BASE) {
        if (oracle) database_objects::NBXTrigger::databaseEvents(out);
        return out;
    }
    database_objects::NBXTrigger::dmlEvents(out);
    if (oracle) {
        std::vector<std::string> ddl;
        database_objects::NBXTrigger::ddlEvents(ddl);
        out.insert(out.end(), ddl.begin(), ddl.end());
    }
    return out;
}

opf::object* NBXTriggerQueries::triggerBodiesCategory(opf::model* m) {
    return database_objects::NBXTrigger::triggerBodiesCategory(m);
}

std::vector<opf::object*> NBXTriggerQueries::triggerBodies(opf::model* m) {
    std::vector<opf::object*> out;
    database_objects::NBXTrigger::triggerBodies(m, out);
    return out;
}

bool NBXTriggerQueries::hasUpdateEvent(const opf::object* trigger) {
    return database_objects::NBXTrigger::hasUpdateEvent(trigger);
}

}  // namespace nbx
