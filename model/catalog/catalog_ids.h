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

// What the object-based rules read.
inline constexpr std::uint32_t schema = 54;                // the owning schema (a reference)
inline constexpr std::uint32_t generate = 76;              // "Generate", true when unset
inline constexpr std::uint32_t tablespace = 131;           // "TABLESPACE", the storage reference of most kinds
inline constexpr std::uint32_t type_kind = 227;            // a Type's kind: scalar, object, varray, ...
inline constexpr std::uint32_t datatype_precision = 232;   // Long
inline constexpr std::uint32_t datatype_scale = 233;       // Long
inline constexpr std::uint32_t meta_datatype = 235;        // a built-in Type's catalog entry
inline constexpr std::uint32_t datatype = 236;             // the Type an object uses (an alias's base Type)
inline constexpr std::uint32_t reference_type = 301;       // the type a REF refers to
inline constexpr std::uint32_t ref_constraint_type = 302;  // short: 0 SCOPE IS, 1 WITH ROWID, 2 REFERENCES
inline constexpr std::uint32_t ref_scope_table = 303;
inline constexpr std::uint32_t current_database = 336;  // the model root's database object
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t engine = 597;               // the MySQL storage engine of the root
inline constexpr std::uint32_t unsigned_flag = 600;        // a MySQL integer column's "Unsigned"
inline constexpr std::uint32_t mysql_character_set = 620;  // the root's default character set
inline constexpr std::uint32_t generate_as = 711;          // short
inline constexpr std::uint32_t generate_as_rule = 722;
inline constexpr std::uint32_t generate_as_default = 723;
inline constexpr std::uint32_t is_default = 755;  // a filegroup's "Is Default"
inline constexpr std::uint32_t char_semantics = 781;
inline constexpr std::uint32_t auto_naming_macros = 807;  // the root's (kind, macro) pairs
inline constexpr std::uint32_t row_change_timestamp = 854;
inline constexpr std::uint32_t datatype_length = 874;  // Long Long; -1 stands for MAX
inline constexpr std::uint32_t encoding_scheme = 901;  // int: 3 UNICODE
inline constexpr std::uint32_t dimensions = 917;       // text written after a datatype, as "[]"
inline constexpr std::uint32_t default_bufferpool = 951;
inline constexpr std::uint32_t zos_database = 979;  // "Database", the storage reference of DB2 for z/OS
inline constexpr std::uint32_t default_storage_group = 992;
inline constexpr std::uint32_t default_index_bufferpool = 1041;
inline constexpr std::uint32_t default_lob_bufferpool = 1044;
inline constexpr std::uint32_t deep_inheritance_parents = 1226;
inline constexpr std::uint32_t is_column_set = 1237;
inline constexpr std::uint32_t is_sparse = 1238;

}  // namespace nbx::catalog_property

namespace nbx::catalog {

// The kinds of a Type (its property 227).
enum type_kind : std::int32_t {
    scalar_type = 1,
    object_type = 2,
    varray_type = 3,
    table_type = 4,
    alias_type = 5,
    enum_type = 6,
    external_type = 7,
};

}  // namespace nbx::catalog
