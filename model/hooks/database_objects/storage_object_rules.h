#pragma once
// The editability and completeness of the partition, storage, cluster,
// datafile and tablespace types, for the central dispatchers of the object
// services.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::database_objects {

// Partitions, subpartitions, overflow and LOB storage, clusters, tablespaces
// and their templates: the rule of the object's type.
bool storageObjectAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
// Partitions, clusters, datafiles and tablespaces: their completeness check.
bool storageObjectComplete(const opf::object* o, std::string* reasons);

}  // namespace nbx::database_objects
