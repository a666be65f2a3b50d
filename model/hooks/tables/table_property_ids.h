#pragma once
// Ids of the properties the table semantics read and write. The model files
// and the meta model fix them, like the ids of nbx/meta_type_ids.h.

#include <cstdint>

namespace nbx::tables::property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t ddl_needs_parsing = 35;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t unique = 65;    // of an index
inline constexpr std::uint32_t generate = 76;  // of an index
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t parent_table = 57;  // of a relation
inline constexpr std::uint32_t sync_physical_with_logical = 58;
inline constexpr std::uint32_t order_being_synced = 59;   // transient, local on a table
inline constexpr std::uint32_t index_member_column = 62;  // of an index member
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t can_not_be_deleted = 90;
inline constexpr std::uint32_t parent_to_relations = 100;
inline constexpr std::uint32_t tablespace = 131;
inline constexpr std::uint32_t cluster = 144;
inline constexpr std::uint32_t sql_ddl = 191;
inline constexpr std::uint32_t logical_order = 225;  // "Column PK nonPK Order"
inline constexpr std::uint32_t type_kind = 227;      // of a user-defined Type: 2 object
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t extends_type = 239;         // of a Type: the type it extends
inline constexpr std::uint32_t reference_type = 301;       // of a REF column: the Type it points to
inline constexpr std::uint32_t ref_constraint_type = 302;  // 0 SCOPE IS, 1 WITH ROWID, 2 REFERENCES
inline constexpr std::uint32_t ref_scope_table = 303;
inline constexpr std::uint32_t table_type = 304;  // 0 relational, 1 object
inline constexpr std::uint32_t relations = 306;   // of a column: the relations it is a foreign key of
inline constexpr std::uint32_t key_index = 308;   // of a key: the index implementing it
inline constexpr std::uint32_t key_type = 311;    // 1 primary, 0 unique
inline constexpr std::uint32_t key_columns = 312;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t parent_column = 323;                   // of a reference pair
inline constexpr std::uint32_t child_column = 324;                    // of a reference pair
inline constexpr std::uint32_t originated_column_order_change = 327;  // transient echo guard
inline constexpr std::uint32_t current_database = 336;
inline constexpr std::uint32_t is_iot_index = 342;                 // of an index
inline constexpr std::uint32_t locality_based_on_iot_table = 345;  // of an index
inline constexpr std::uint32_t ref_relation = 363;                 // of a column
inline constexpr std::uint32_t ref_column = 364;                   // of a REF relation
inline constexpr std::uint32_t pk_is_object_identifier = 365;
inline constexpr std::uint32_t object_identifier_index = 366;
inline constexpr std::uint32_t table_id_column = 368;
inline constexpr std::uint32_t column_value_column = 369;
inline constexpr std::uint32_t auto_created = 370;
inline constexpr std::uint32_t organization = 371;       // 2 INDEX, 4 CLUSTER, 5 DIMENSION, 6 KEY SEQUENCE
inline constexpr std::uint32_t partitioning_type = 381;  // 0 not partitioned
inline constexpr std::uint32_t partitioning_key_column = 385;
inline constexpr std::uint32_t subpartitioning_key_column = 392;
inline constexpr std::uint32_t removing_column_from_key = 430;  // transient, local on a column
inline constexpr std::uint32_t cluster_columns = 431;
inline constexpr std::uint32_t uses_filestream = 761;
inline constexpr std::uint32_t parent_column_of_migrated_column = 809;  // of a column, set by naming
inline constexpr std::uint32_t under_table = 866;
inline constexpr std::uint32_t oid_column_name = 867;
inline constexpr std::uint32_t datatype_length = 874;  // of a column, -1 for "max"
inline constexpr std::uint32_t distribute_by = 895;    // 1 HASH, 2 REPLICATION
inline constexpr std::uint32_t distribution_key_columns = 896;
inline constexpr std::uint32_t max_partitions = 1008;       // of a tablespace
inline constexpr std::uint32_t num_partitions = 1009;       // of a tablespace
inline constexpr std::uint32_t last_assigned_table = 1040;  // of a tablespace
inline constexpr std::uint32_t inheritance_parents = 1227;  // computed, never stored
inline constexpr std::uint32_t inherits_from_graphic = 1232;
inline constexpr std::uint32_t relation_type = 1254;
inline constexpr std::uint32_t model_state = 1351;

}  // namespace nbx::tables::property

namespace nbx::tables {

// Values of a relation's "Type" (1254); an unset type reads as 1.
enum relation_kind : std::int16_t {
    relation_none = 0,
    relation_non_identifying = 1,
    relation_identifying = 2,
    relation_select = 3,
    relation_many_to_many = 4,
    relation_subcat_type_parent = 5,
    relation_subcat_type = 6,
};

inline constexpr std::int16_t primary_key_type = 1;
inline constexpr std::int16_t unique_key_type = 0;

}  // namespace nbx::tables
