#include "nbx/trigger_queries.h"

#include "hooks/database_objects/trigger.h"
#include "nbx/database_families.h"

namespace nbx {

using database_objects::NBXTrigger;

std::int32_t NBXTriggerQueries::baseObjectType(const opf::object* trigger) {
    return NBXTrigger::baseObjectType(trigger);
}

std::vector<std::int32_t> NBXTriggerQueries::validTypes(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::int32_t> all;
    NBXTrigger::triggerTypes(all);
    std::vector<std::int32_t> out;
    const std::int32_t base = NBXTrigger::baseObjectType(trigger);
    for (std::int32_t type : all)
        if (NBXTrigger::triggerTypeValid(type, base, database_kind)) out.push_back(type);
    return out;
}

std::vector<std::int32_t> NBXTriggerQueries::validLevels(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::int32_t> all;
    NBXTrigger::triggerLevels(all);
    std::vector<std::int32_t> out;
    const std::int32_t base = NBXTrigger::baseObjectType(trigger);
    for (std::int32_t level : all)
        if (NBXTrigger::triggerLevelValid(level, base, database_kind)) out.push_back(level);
    return out;
}

std::vector<std::string> NBXTriggerQueries::eventChoices(const opf::object* trigger, std::uint32_t database_kind) {
    std::vector<std::string> out;
    if (NBXTrigger::baseObjectType(trigger) == NBXTrigger::DATABASE_BASE) {
        NBXTrigger::databaseEvents(out);
        return out;
    }
    NBXTrigger::dmlEvents(out);
    if (!NBXDatabaseSQLServer::isSQLServerDatabase(database_kind)) {
        std::vector<std::string> ddl;
        NBXTrigger::ddlEvents(ddl);
        out.insert(out.end(), ddl.begin(), ddl.end());
    }
    return out;
}

bool NBXTriggerQueries::hasUpdateEvent(const opf::object* trigger) { return NBXTrigger::hasUpdateEvent(trigger); }

}  // namespace nbx
