#pragma once
// The storage and partitioning rules of the database objects that the table
// options ask, read straight from the model until those objects' semantics
// exist here. Each helper names the function it stands in for; when that
// function arrives, its callers switch to it and the helper goes.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::tables::stand_in {

// For NBXOraclePartitionableObjectDomain::allowsPropToBeSet: every property
// allowed until the partitioning rules of Oracle tables exist.
bool partitionableDomainAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// For NBXOraclePartitionableObject::allowsPropToBeSet: every property
// allowed until the partitioning rules of Oracle tables exist.
bool partitionableObjectAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// For NBXSQSDataspaceUser::allowsPropToBeSet: every property allowed until
// the SQL Server dataspace rules exist.
bool dataspaceUserAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// For NBXOracleSegmentAttributes::segmentPropAllowed in Oracle models: no
// PCTFREE or INITRANS on clustered tables, no PCTUSED on clustered or
// index-organized ones, and no LOGGING on temporary tables.
bool oracleSegmentPropAllowed(const opf::object* o, std::uint32_t property_id);
// For NBXOracleSegmentAttributes::allowsSegmentAttributes: allows or
// disallows TABLESPACE, LOGGING, PCTFREE, PCTUSED, INITRANS and MAXTRANS
// together (disallowing removes the local values and blocks inheritance).
[[nodiscard]] bool allowSegmentAttributes(opf::object* o, bool allow);
// For the overflow rule of Oracle tables: a 93 Overflow Storage child exists
// exactly while 434 OVERFLOW is true.
[[nodiscard]] bool keepOverflowStorage(opf::object* o);

}  // namespace nbx::tables::stand_in
