#include "hooks/database_objects/oracle_physical_attributes.h"

#include "catalog/oracle_storage_ids.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/partitioning_types.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "hooks/keys/index.h"
#include "hooks/tables/table_domain.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::database_objects {

using tables::NBXTableDomain;

namespace {

// NEXT means nothing while the tablespace sizes extents itself.
bool tablespaceSizesExtents(const opf::object* t) {
    const opf::object* tablespace = NBXObject::referenceProp(t, storage_prop::tablespace);
    return tablespace != nullptr &&
           NBXTablespaceDomain::allocationType(tablespace) == NBXTablespaceDomain::Autoallocate &&
           NBXTablespaceDomain::extentManagement(tablespace) == NBXTablespaceDomain::Local;
}

}  // namespace

bool NBXOraclePhysicalAttributes::isOraclePhysicalAttributesProp(std::uint32_t property_id) {
    return catalog::isOraclePhysicalAttributesProp(property_id);
}

const opf::object* NBXOraclePhysicalAttributes::physicalAttributesDecider(const opf::object* o) {
    if (o == nullptr) return nullptr;
    // A table decides its own physical attributes: its organization is what
    // makes PCTFREE, PCTUSED and INITRANS meaningless, on itself as on its
    // parts.
    if (partitioning::isTableDomainKind(o->type())) return o;
    return NBXDatabaseOracle::physicalAttributesOwner(o);
}

bool NBXOraclePhysicalAttributes::physicalPropAllowed(const opf::object* o, std::uint32_t property_id) {
    return physicalPropAllowedBy(physicalAttributesDecider(o), o, property_id);
}

bool NBXOraclePhysicalAttributes::physicalPropAllowedBy(const opf::object* decider, const opf::object* o,
                                                        std::uint32_t property_id) {
    if (o == nullptr) return false;
    const bool table_decides = decider != nullptr && partitioning::isTableDomainKind(decider->type());
    switch (property_id) {
    case storage_prop::pctfree:
    case storage_prop::initrans:
        return !table_decides || NBXTableDomain::organization(decider) != NBXTableDomain::Cluster;
    case storage_prop::pctused:
        if (table_decides) {
            const NBXTableDomain::ORGANIZATION organization = NBXTableDomain::organization(decider);
            return organization != NBXTableDomain::Index && organization != NBXTableDomain::Cluster;
        }
        return !(decider != nullptr && decider->type() == meta_type::index && keys::NBXIndex::isIndexOrgIndex(decider));
    case storage_prop::next: {
        const opf::object* t = nullptr;
        if (partitioning::isTableDomainKind(o->type())) {
            t = o;
        } else if (o->type() == meta_type::index || o->type() == meta_type::index_template) {
            t = NBXDatabaseOracle::physicalAttributesOwner(o);
        } else {
            return true;
        }
        return !tablespaceSizesExtents(t);
    }
    default: return true;
    }
}

// Clusters show their effective clause values in every family.
bool NBXOraclePhysicalAttributes::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                          std::unique_ptr<opf::abstract_property>& value) {
    (void)NBXOracleSegmentAttributes::effectiveClauseValue(o, property_id, value);
    return true;
}

}  // namespace nbx::database_objects
