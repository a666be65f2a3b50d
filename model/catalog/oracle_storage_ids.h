#pragma once
// Ids of the Oracle storage, physical-attribute and segment-attribute
// properties, and of the properties the storage defaults read beside them.
// They are fixed by the model files and the meta model.

#include <cstdint>

namespace nbx::oracle_storage_property {

// The STORAGE clause.
inline constexpr std::uint32_t dep_initial = 120;
inline constexpr std::uint32_t dep_next = 121;
inline constexpr std::uint32_t minextents = 122;
inline constexpr std::uint32_t maxextents = 123;
inline constexpr std::uint32_t pctincrease = 124;
inline constexpr std::uint32_t buffer_pool = 150;  // String
inline constexpr std::uint32_t freelists = 160;
inline constexpr std::uint32_t freelist_groups = 161;
inline constexpr std::uint32_t optimal = 266;
inline constexpr std::uint32_t storage_text = 393;
inline constexpr std::uint32_t lob_storage_local_text = 403;
inline constexpr std::uint32_t initial = 792;  // Long Long
inline constexpr std::uint32_t next = 793;     // Long Long

// The physical attributes.
inline constexpr std::uint32_t pctfree = 145;
inline constexpr std::uint32_t pctused = 146;
inline constexpr std::uint32_t initrans = 147;
inline constexpr std::uint32_t maxtrans = 148;
inline constexpr std::uint32_t physical_attributes_text = 394;
inline constexpr std::uint32_t physical_attributes_local_text = 401;
inline constexpr std::uint32_t physical_attributes_alter_text = 788;

// The segment attributes.
inline constexpr std::uint32_t logging = 127;     // Boolean
inline constexpr std::uint32_t tablespace = 131;  // the storage reference; "Default Tablespace" on schemas and users
inline constexpr std::uint32_t segment_attributes_text = 395;
inline constexpr std::uint32_t segment_attributes_local_text = 400;
inline constexpr std::uint32_t segment_attributes_alter_text = 787;

// Read beside them.
inline constexpr std::uint32_t schema = 54;                     // the owning schema or user
inline constexpr std::uint32_t blocksize = 119;                 // Long, of a tablespace or the model root
inline constexpr std::uint32_t allocation_type = 129;           // Integer, of a tablespace
inline constexpr std::uint32_t primary_key = 314;               // a table's primary key constraint
inline constexpr std::uint32_t key_index = 308;                 // the index that implements a key
inline constexpr std::uint32_t script_text = 339;               // "Text" of a script
inline constexpr std::uint32_t organization = 371;              // Short
inline constexpr std::uint32_t model_default_tablespace = 426;  // of the model root
inline constexpr std::uint32_t uniform_size = 438;              // Long Long, of a tablespace
inline constexpr std::uint32_t use_iot_table_properties = 819;  // Boolean

}  // namespace nbx::oracle_storage_property

namespace nbx::catalog {

// "ORGANIZATION" of a table: 2 is an index-organized table.
inline constexpr std::int16_t index_organized = 2;
// "ALLOCATION TYPE" of a tablespace: 2 gives every extent the same size.
inline constexpr std::int32_t uniform_allocation = 2;

// A property of the Oracle STORAGE clause.
bool isOracleStorageProp(std::uint32_t property_id);
// A physical attribute, or a property of the STORAGE clause.
bool isOraclePhysicalAttributesProp(std::uint32_t property_id);
// A segment attribute, a physical attribute, or a property of the STORAGE clause.
bool isOracleSegmentAttributesProp(std::uint32_t property_id);

}  // namespace nbx::catalog
