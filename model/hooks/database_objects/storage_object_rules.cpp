#include "hooks/database_objects/storage_object_rules.h"

#include "hooks/database_objects/oracle_cluster.h"
#include "hooks/database_objects/oracle_lob_storage_domain.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/tablespace.h"
#include "hooks/database_objects/tablespace_datafile.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::database_objects {

bool storageObjectAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    switch (o->type()) {
    case meta_type::partition: return NBXOraclePartition::allowsPropToBeSet(o, property_id);
    case meta_type::subpartition: return NBXOraclePartition::subpartitionAllowsPropToBeSet(o, property_id);
    case meta_type::overflow_storage:
        return !NBXObject::isOracle(o) || NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id);
    case meta_type::tablespace_template: return NBXTablespaceDomain::allowsPropToBeSet(o, property_id);
    case meta_type::tablespace: return NBXTablespace::allowsPropToBeSet(o, property_id);
    case meta_type::cluster: return NBXOraclePhysicalAttributes::physicalPropAllowed(o, property_id);
    case meta_type::lob_storage: return NBXOracleLobStorageDomain::allowsPropToBeSet(o, property_id);
    default: return true;
    }
}

bool storageObjectComplete(const opf::object* o, std::string* reasons) {
    switch (o->type()) {
    case meta_type::partition: return NBXOraclePartition::isPartitionComplete(o, reasons);
    case meta_type::cluster: return NBXOracleCluster::isClusterComplete(o, reasons);
    case meta_type::datafile: return NBXTablespaceDatafile::isDatafileComplete(o, reasons);
    case meta_type::tablespace: return NBXTablespace::isComplete(o, reasons);
    default: return true;
    }
}

}  // namespace nbx::database_objects
