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

// For NBXSQSDataspaceUser::allowsPropToBeSet: every property allowed until
// the SQL Server dataspace rules exist.
bool dataspaceUserAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::tables::stand_in
