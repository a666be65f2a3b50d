#pragma once
// Ids of the meta attributes and properties the catalog reads. They are fixed
// by the model files and the meta model, like the ids of nbx/meta_type_ids.h.

#include <cstdint>

namespace nbx::catalog_property {

// What a database version type declares as defaults for its kind.
inline constexpr std::uint32_t name = 1;                  // the display name
inline constexpr std::uint32_t database_attribute = 112;  // "Database Attribute Value", the version attribute
inline constexpr std::uint32_t database_datatype = 118;   // "Database Datatype", the datatype catalog
inline constexpr std::uint32_t default_type_name = 230;   // "Default Type Name"

inline constexpr std::uint32_t tablespace = 131;    // "TABLESPACE", the storage reference of most kinds
inline constexpr std::uint32_t zos_database = 979;  // "Database", the storage reference of DB2 for z/OS

}  // namespace nbx::catalog_property
