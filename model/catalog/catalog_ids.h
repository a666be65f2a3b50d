#pragma once
// Ids of the meta attributes and properties the catalog reads. They are fixed
// by the model files and the meta model, like the ids of nbx/meta_type_ids.h.

#include <cstdint>

namespace nbx::catalog_property {

inline constexpr std::uint32_t tablespace = 131;    // "TABLESPACE", the storage reference of most kinds
inline constexpr std::uint32_t zos_database = 979;  // "Database", the storage reference of DB2 for z/OS

}  // namespace nbx::catalog_property
