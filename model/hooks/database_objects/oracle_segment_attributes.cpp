#include "hooks/database_objects/oracle_segment_attributes.h"

#include <initializer_list>

#include "catalog/oracle_storage_ids.h"
#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/partitioning_types.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::database_objects {

bool NBXOracleSegmentAttributes::isOracleSegmentAttributesProp(std::uint32_t property_id) {
    return catalog::isOracleSegmentAttributesProp(property_id);
}

bool NBXOracleSegmentAttributes::segmentPropAllowed(const opf::object* o, std::uint32_t property_id) {
    if (!NBXOraclePhysicalAttributes::physicalPropAllowed(o, property_id)) return false;
    // A temporary table is never logged; "Temporary" 0 means none.
    return !(property_id == storage_prop::logging && partitioning::isTableDomainKind(o->type()) &&
             NBXObject::intProp(o, storage_prop::temporary) != 0);
}

bool NBXOracleSegmentAttributes::allowsSegmentAttributes(opf::object* o, bool allow) {
    if (o == nullptr) return true;
    for (const std::uint32_t id : {storage_prop::tablespace, storage_prop::logging, storage_prop::pctfree,
                                   storage_prop::pctused, storage_prop::initrans, storage_prop::maxtrans}) {
        if (!opf::allow_property(o, id, allow, true)) return false;
    }
    return NBXCommonOracleStorage::allowAllProps(o, allow);
}

opf::object* NBXOracleSegmentAttributes::tablespace(const opf::object* o) {
    return NBXObject::referenceProp(o, storage_prop::tablespace);
}

bool NBXOracleSegmentAttributes::effectiveClauseValue(const opf::object* o, std::uint32_t property_id,
                                                      std::unique_ptr<opf::abstract_property>& value) {
    if (!catalog::isOracleSegmentAttributesProp(property_id)) return false;
    // A property the object may not have shows no value taken from elsewhere.
    if (o->is_not_inheritable(property_id)) return true;
    return NBXDatabaseOracle::effectiveStorageProperty(o, property_id, value);
}

bool NBXOracleSegmentAttributes::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return catalog::isOracleSegmentAttributesProp(property_id);
}

// In Oracle models an object without a value of its own shows the one it
// takes from its owners, its tablespace or the built-in defaults.
bool NBXOracleSegmentAttributes::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                         std::unique_ptr<opf::abstract_property>& value) {
    if (NBXObject::isOracle(o)) (void)effectiveClauseValue(o, property_id, value);
    return true;
}

}  // namespace nbx::database_objects
