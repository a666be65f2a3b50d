// Partitioning and type kinds as the window reads them (nbx/partitioning.h),
// over the hooks of partitionable objects and types.

#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "hooks/database_objects/type.h"
#include "nbx/partitioning.h"

namespace nbx {

using database_objects::NBXOraclePartitionableObjectDomain;

std::int16_t NBXPartitioning::partitionType(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::partitionType(o);
}

std::int16_t NBXPartitioning::subpartitionType(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::subpartitionType(o);
}

bool NBXPartitioning::hashPartitionsByQuantity(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::hashPartitionsByQuantity(o);
}

bool NBXPartitioning::canBeSubPartitioned(const opf::object* o) {
    return NBXOraclePartitionableObjectDomain::canBeSubPartitioned(o);
}

std::int32_t NBXPartitioning::userTypeKind(const opf::object* type) {
    return database_objects::NBXType::typeType(type);
}

}  // namespace nbx
