#include "hooks/database_objects/psql_rule.h"

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t rule_event = 1015;
constexpr std::uint32_t rule_instead = 1017;

}  // namespace

bool NBXPSQLRule::isPSQLRule(const opf::object* o) { return o != nullptr && o->type() == meta_type::pgsql_rule; }

bool NBXPSQLRule::isRuleComplete(const opf::object* rule, std::string* message) {
    if (rule == nullptr || rule->has_property(rule_event)) return true;
    if (message == nullptr) return false;
    if (!message->empty()) *message += '\n';
    *message += "No event has been specified for Rule  ";
    *message += opf::object_full_path_name(rule);
    *message += '.';
    return false;
}

bool NBXPSQLRule::ns_post_prop_get::reads(std::uint32_t property_id, bool) const { return property_id == rule_instead; }

bool NBXPSQLRule::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != rule_instead) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::database_objects
