#include "hooks/database_objects/mview_log.h"

#include "hooks/database_objects/mview_log_domain.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/relations/live_change.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t master_table_type = 304;
constexpr std::uint32_t with_object_id = 461;
constexpr std::uint32_t with_columns = 465;

bool isMasterTableTypeChange(const opf::object* log, const opf::message& msg) {
    if (msg.kind() != opf::message_kind::property_set && msg.kind() != opf::message_kind::property_delete) return false;
    if (log->owner() == nullptr || msg.object() != log->owner()) return false;
    const auto* change = msg.as_property_change();
    return change != nullptr && change->property_id() == master_table_type;
}

}  // namespace

bool NBXMViewLog::isMViewLog(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::materialized_view_log;
}

std::int32_t NBXMViewLog::withColumnPosition(const opf::object* log, const opf::object* column) {
    if (log == nullptr || column == nullptr) return -1;
    const std::uint32_t position = opf::vector_prop_object_position(log, column, with_columns);
    return position == opf::not_found ? -1 : static_cast<std::int32_t>(position);
}

bool NBXMViewLog::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || !NBXMViewLogDomain::allowsPropToBeSet(o, property_id) ||
        !NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id)) {
        return false;
    }
    return property_id != with_object_id || tables::NBXTableOrViewDomain::isObjectType(o->owner());
}

// A new log follows its master table and is named for what it is.
bool NBXMViewLog::ns_obj_create::do_it(opf::object* o) {
    if (opf::object* table = o->owner(); table != nullptr && !table->add_observer(o)) return false;
    return o->set_property(opf::property_id::name, opf::string_property("Materialized View Log"));
}

// A master table that changes kind takes WITH OBJECT ID from a log that can
// no longer have it.
bool NBXMViewLog::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg) || !isMasterTableTypeChange(o, msg)) return true;
    return tables::dependencyRules(tables::table_owner::mview_log).apply_rules(o, master_table_type);
}

// A value the log cannot have is refused when set on the log, and stops
// being inherited when it comes from a template.
bool NBXMViewLog::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                          const opf::shared_value&, opf::object* originator, opf::object*) {
    if (allowsPropToBeSet(o, property_id)) return true;
    if (originator == nullptr || originator == o) return false;
    return o->set_not_inheritable(property_id, true);
}

}  // namespace nbx::database_objects
