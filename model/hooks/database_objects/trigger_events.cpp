// The trigger's event vocabularies, the event list as text in both
// directions, the UPDATE OF list of a trigger description, and the event
// codes of old models.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "hooks/database_objects/trigger.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {

namespace {

constexpr std::array<const char*, 3> trigger_dml_events = {"INSERT", "UPDATE", "DELETE"};
constexpr std::array<const char*, 14> trigger_ddl_events = {"CREATE",
                                                            "ALTER",
                                                            "DROP",
                                                            "TRUNCATE",
                                                            "ANALYZE",
                                                            "RENAME",
                                                            "COMMENT",
                                                            "GRANT",
                                                            "REVOKE",
                                                            "AUDIT",
                                                            "NOAUDIT",
                                                            "ASSOCIATE_STATISTICS",
                                                            "DIASSOCIATE_STATISTICS",
                                                            "DDL"};
constexpr std::array<const char*, 6> trigger_system_events = {"SERVERERROR", "STARTUP", "SHUTDOWN",
                                                              "SUSPEND",     "LOGON",   "LOGOFF"};

// The event codes of old models. Old models spelled three events otherwise
// than the vocabularies; a code upgrades into the vocabulary's name, and the
// old spelling still finds its code.
struct deprecated_trigger_event {
    const char* name;
    const char* old_spelling;  // null where the old model wrote the name
};
constexpr std::array<deprecated_trigger_event, 23> deprecated_trigger_events = {{
    {"DELETE", nullptr},
    {"INSERT", nullptr},
    {"UPDATE", nullptr},
    {"CREATE", nullptr},
    {"ALTER", nullptr},
    {"DROP", nullptr},
    {"TRUNCATE", nullptr},
    {"ANALYZE", nullptr},
    {"RENAME", nullptr},
    {"COMMENT", nullptr},
    {"GRANT", nullptr},
    {"REVOKE", nullptr},
    {"AUDIT", nullptr},
    {"NOAUDIT", nullptr},
    {"ASSOCIATE_STATISTICS", "ASSOCIATE STATISTICS"},
    {"DIASSOCIATE_STATISTICS", "DISASSOCIATE STATISTICS"},
    {"DDL", nullptr},
    {"SERVERERROR", nullptr},
    {"STARTUP", nullptr},
    {"SHUTDOWN", nullptr},
    {"SUSPEND", "SUSUPEND"},
    {"LOGON", nullptr},
    {"LOGOFF", nullptr},
}};

template <std::size_t N>
void assignEvents(const std::array<const char*, N>& events, std::vector<std::string>& out) {
    out.assign(events.begin(), events.end());
}

bool isTriggerTextSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Punctuation as the C locale classifies it: printable ASCII that is neither
// a letter, a digit nor a blank. Bytes of multi-byte characters belong to words.
bool isTriggerTextPunctuation(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7e) return false;
    return !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return opf::compare_no_case(a, b) == 0; }

std::string joinTriggerEvents(const std::vector<std::string>& events, std::string_view separator) {
    std::string text;
    for (const std::string& event : events) {
        if (!text.empty()) text += separator;
        text += event;
    }
    return text;
}

}  // namespace

void NBXTrigger::dmlEvents(std::vector<std::string>& out) { assignEvents(trigger_dml_events, out); }
void NBXTrigger::ddlEvents(std::vector<std::string>& out) { assignEvents(trigger_ddl_events, out); }

void NBXTrigger::databaseEvents(std::vector<std::string>& out) {
    assignEvents(trigger_system_events, out);
    out.insert(out.end(), trigger_ddl_events.begin(), trigger_ddl_events.end());
}

bool NBXTrigger::isDatabaseEvent(const std::string& event) {
    for (const char* name : trigger_system_events)
        if (event == name) return true;
    for (const char* name : trigger_ddl_events)
        if (event == name) return true;
    return false;
}

std::string NBXTrigger::triggeringEventAsString(const opf::object* trigger, const std::vector<std::string>& events) {
    const std::uint32_t kind = trigger != nullptr ? NBXObject::databaseType(trigger) : meta_type::generic_database;
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        // UPDATE goes last, once, so that its column list can follow it.
        std::vector<std::string> others;
        bool update = false;
        for (const std::string& event : events) {
            if (event == "UPDATE")
                update = true;
            else
                others.push_back(event);
        }
        if (update) others.emplace_back("UPDATE");
        return joinTriggerEvents(others, " OR ");
    }
    if (NBXDatabasePSQL::is82(kind)) return joinTriggerEvents(events, " OR ");
    return joinTriggerEvents(events, ", ");
}

std::vector<std::string> NBXTrigger::triggeringEventFromString(const std::string& text) {
    std::vector<std::string> events;
    std::string word;
    const auto keep = [&events](std::string token) {
        if (token.empty() || token == "," || equalsIgnoringCase(token, "OR")) return;
        events.push_back(std::move(token));
    };
    for (const char c : text) {
        if (isTriggerTextSpace(c) || isTriggerTextPunctuation(c)) {
            keep(std::move(word));
            word.clear();
            if (isTriggerTextPunctuation(c)) keep(std::string(1, c));
        } else {
            word += c;
        }
    }
    keep(std::move(word));
    return events;
}

std::size_t NBXTrigger::parseTriggerDescriptionForUpdateColumns(const std::string& description,
                                                                std::vector<std::string>& columns) {
    constexpr std::string_view update_of = "UPDATE OF ";
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i + update_of.size() <= description.size(); ++i) {
        if (equalsIgnoringCase(std::string_view(description).substr(i, update_of.size()), update_of)) {
            at = i + update_of.size();
            break;
        }
    }
    if (at == std::string::npos) return 0;
    const auto separates = [](char c) { return isTriggerTextSpace(c) || c == ','; };
    while (at < description.size()) {
        while (at < description.size() && separates(description[at])) ++at;
        const std::size_t start = at;
        while (at < description.size() && !separates(description[at])) ++at;
        if (at == start) break;
        const std::string word = description.substr(start, at - start);
        if (equalsIgnoringCase(word, "ON")) break;
        // A description that ends without ON still lists the word it ends on.
        columns.push_back(word);
    }
    return columns.size();
}

std::string NBXTrigger::deprecatedEventName(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(deprecated_trigger_events.size())) return {};
    return deprecated_trigger_events[static_cast<std::size_t>(code)].name;
}

std::int32_t NBXTrigger::deprecatedEventCode(const std::string& name) {
    for (std::size_t code = 0; code < deprecated_trigger_events.size(); ++code) {
        const deprecated_trigger_event& entry = deprecated_trigger_events[code];
        if (name == entry.name || (entry.old_spelling != nullptr && name == entry.old_spelling))
            return static_cast<std::int32_t>(code);
    }
    return -1;
}

}  // namespace nbx::database_objects
