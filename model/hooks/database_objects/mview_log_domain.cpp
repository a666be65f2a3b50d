#include "hooks/database_objects/mview_log_domain.h"

#include <memory>

#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t mview_log_cache = 153;

}  // namespace

bool NBXMViewLogDomain::isMViewLogDomain(const opf::object* o) {
    return o != nullptr &&
           (o->type() == meta_type::materialized_view_log || o->type() == meta_type::materialized_view_log_template);
}

bool NBXMViewLogDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || !NBXOraclePartitionableObjectDomain::allowsPropToBeSet(o, property_id)) return false;
    return !NBXObject::isOracle(o) || NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id);
}

bool NBXMViewLogDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == mview_log_cache && !value_found;
}

// A log caches nothing unless it says so.
bool NBXMViewLogDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != mview_log_cache || value != nullptr || o->is_not_inheritable(property_id)) return true;
    value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::database_objects
