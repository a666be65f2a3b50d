#pragma once
// Ids of the properties that key constraints, indexes and index members read
// and write, on themselves and on their columns, tables and relations. The
// model files and the meta model fix them.

#include <cstdint>

namespace nbx::keys::prop {

// Shared by keys, indexes and members.
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t ddl_needs_parsing = 35;
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t enable = 197;
inline constexpr std::uint32_t generate_name = 117;
inline constexpr std::uint32_t sql_ddl = 191;
inline constexpr std::uint32_t name_has_macro_value = 806;
inline constexpr std::uint32_t designator = 1199;

// Transient guards: set while an object itself starts a change elsewhere,
// deleted before its hook returns, so the partner does not echo it back.
inline constexpr std::uint32_t originated_column_order_change = 327;
inline constexpr std::uint32_t originated_remove_column = 328;
inline constexpr std::uint32_t originated_add_column = 329;

// Key constraint.
inline constexpr std::uint32_t key_index = 308;
inline constexpr std::uint32_t key_type = 311;
inline constexpr std::uint32_t key_columns = 312;

// Index.
inline constexpr std::uint32_t unique = 65;
inline constexpr std::uint32_t dont_sync_key_member_order = 310;
inline constexpr std::uint32_t index_key = 313;
inline constexpr std::uint32_t auto_generated_by_key = 325;
inline constexpr std::uint32_t is_iot_index = 342;
inline constexpr std::uint32_t included_columns = 688;
inline constexpr std::uint32_t clustered = 689;
inline constexpr std::uint32_t where_filter_expression = 810;

// Index and index template options governed by the per-database rules.
inline constexpr std::uint32_t fulltext = 66;
inline constexpr std::uint32_t tablespace = 131;
inline constexpr std::uint32_t pctfree = 145;
inline constexpr std::uint32_t nosort = 180;
inline constexpr std::uint32_t reverse = 182;
inline constexpr std::uint32_t pctthreshold = 185;
inline constexpr std::uint32_t prefix_length = 187;
inline constexpr std::uint32_t compress = 189;
inline constexpr std::uint32_t locality = 404;
inline constexpr std::uint32_t specify_hash_clause = 406;
inline constexpr std::uint32_t including = 433;
inline constexpr std::uint32_t bitmap = 435;
inline constexpr std::uint32_t storage_type = 604;
inline constexpr std::uint32_t pad_index = 690;
inline constexpr std::uint32_t fillfactor = 691;
inline constexpr std::uint32_t sort_in_tempdb = 692;
inline constexpr std::uint32_t ignore_dup_key = 693;
inline constexpr std::uint32_t statistics_norecompute = 694;
inline constexpr std::uint32_t online = 695;
inline constexpr std::uint32_t allow_row_locks = 696;
inline constexpr std::uint32_t allow_page_locks = 697;
inline constexpr std::uint32_t maxdop = 698;
inline constexpr std::uint32_t drop_existing = 699;
inline constexpr std::uint32_t unusable = 798;
inline constexpr std::uint32_t partitioned = 875;
inline constexpr std::uint32_t extension_name = 876;
inline constexpr std::uint32_t extension_expression = 877;
inline constexpr std::uint32_t level2_pctfree = 878;
inline constexpr std::uint32_t disallow_reverse_scan = 879;
inline constexpr std::uint32_t page_split = 880;
inline constexpr std::uint32_t collect_statistics = 881;
inline constexpr std::uint32_t minpctused = 941;
inline constexpr std::uint32_t padded = 988;
inline constexpr std::uint32_t define = 989;
inline constexpr std::uint32_t where_not_null = 1002;
inline constexpr std::uint32_t data_compression = 1350;
inline constexpr std::uint32_t columnstore = 1376;
inline constexpr std::uint32_t spatial = 1394;
inline constexpr std::uint32_t tesselation_scheme = 1395;
inline constexpr std::uint32_t bounding_box = 1396;
inline constexpr std::uint32_t grids = 1397;
inline constexpr std::uint32_t cells_per_object = 1398;

// Partitioning and physical properties an index takes from its table.
inline constexpr std::uint32_t pctused = 146;
inline constexpr std::uint32_t initrans = 147;
inline constexpr std::uint32_t logging = 127;
inline constexpr std::uint32_t table_compress = 186;
inline constexpr std::uint32_t locality_based_on_iot_table = 345;
inline constexpr std::uint32_t partitioning_type = 381;
inline constexpr std::uint32_t partitioning_key_column = 385;
inline constexpr std::uint32_t partition_by_quantity = 387;
inline constexpr std::uint32_t partition_quantity = 388;
inline constexpr std::uint32_t subpartitioning_key_columns = 391;
inline constexpr std::uint32_t subpartitioning_key_column = 392;
inline constexpr std::uint32_t associated_table_partition = 405;
inline constexpr std::uint32_t overflow = 434;
inline constexpr std::uint32_t temporary = 530;
inline constexpr std::uint32_t use_iot_table_phys_props = 819;
inline constexpr std::uint32_t num_partitions = 1009;

inline constexpr std::int16_t locality_local = 1;   // 404 LOCAL
inline constexpr std::int16_t locality_global = 2;  // 404 GLOBAL

// Model root, MySQL tables and types.
inline constexpr std::uint32_t pad_indexes = 987;
inline constexpr std::uint32_t engine = 597;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t datatype_length = 874;
inline constexpr std::uint32_t type_kind = 227;

// Index member.
inline constexpr std::uint32_t member_column = 62;
inline constexpr std::uint32_t expression_value = 436;
inline constexpr std::uint32_t member_is_expression_based = 585;
inline constexpr std::uint32_t nulls_first = 971;
inline constexpr std::uint32_t sort_order = 1003;
// What the create scripts read of a member's order (Index Member 64).
inline constexpr std::uint32_t member_descending = 64;

// Column.
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t relations = 306;
inline constexpr std::uint32_t removing_column_from_key = 430;
inline constexpr std::uint32_t index_designator = 1198;

// Table.
inline constexpr std::uint32_t parent_to_relations = 100;
inline constexpr std::uint32_t column_pk_non_pk_order = 225;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t object_identifier_index = 366;

// Relation and reference pair.
inline constexpr std::uint32_t parent_table = 57;
inline constexpr std::uint32_t parent_key = 309;
inline constexpr std::uint32_t migrate_option = 545;
inline constexpr std::uint32_t parent_index = 1215;
inline constexpr std::uint32_t relation_type = 1254;
inline constexpr std::uint32_t parent_column = 323;
inline constexpr std::uint32_t child_column = 324;

inline constexpr std::int16_t migrate_parent_index = 3;  // 545: the relation migrates an index
inline constexpr std::int16_t relation_identifying = 2;  // 1254

}  // namespace nbx::keys::prop
