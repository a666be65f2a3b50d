#pragma once
// Ids of the properties that relations, reference pairs and the foreign-key
// columns they migrate read and write. Model files store them.

#include <cstdint>

namespace nbx::relations::prop {

// any object
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t inheritance_dependent_parents = 1226;

// columns
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t datatype_precision = 232;
inline constexpr std::uint32_t datatype_scale = 233;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t column_relations = 306;  // the relations in which the column is a child column
inline constexpr std::uint32_t ref_relation = 363;
inline constexpr std::uint32_t removing_column_from_key = 430;  // transient, while a key lets the column go
inline constexpr std::uint32_t datatype_length = 874;
inline constexpr std::uint32_t temp_parent_column = 1233;

// tables
inline constexpr std::uint32_t parent_to_relations = 100;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t is_association_table = 1279;

// key constraints
inline constexpr std::uint32_t key_type = 311;  // 1 primary, 0 unique
inline constexpr std::uint32_t key_columns = 312;

// relations
inline constexpr std::uint32_t parent_table = 57;
inline constexpr std::uint32_t originated_column_order_change = 327;
inline constexpr std::uint32_t delete_rule = 330;
inline constexpr std::uint32_t update_rule = 361;
inline constexpr std::uint32_t is_aggregation = 1194;
inline constexpr std::uint32_t is_composition = 1195;
inline constexpr std::uint32_t fk_index = 308;
inline constexpr std::uint32_t parent_key = 309;
inline constexpr std::uint32_t dont_sync_key_member_order = 310;
inline constexpr std::uint32_t originated_remove_column = 328;
inline constexpr std::uint32_t originated_add_column = 329;
inline constexpr std::uint32_t child_optionality = 537;
inline constexpr std::uint32_t parent_optionality = 538;
inline constexpr std::uint32_t migrate_option = 545;
inline constexpr std::uint32_t parent_table_name = 565;
inline constexpr std::uint32_t parent_index = 1215;
inline constexpr std::uint32_t relation_type = 1254;

// indexes and their members
inline constexpr std::uint32_t index_key = 313;  // the key constraint or relation the index implements
inline constexpr std::uint32_t auto_generated_by_key = 325;
inline constexpr std::uint32_t index_member_column = 62;

// reference pairs
inline constexpr std::uint32_t parent_column = 323;
inline constexpr std::uint32_t child_column = 324;

// model root
inline constexpr std::uint32_t auto_create_fks = 799;
inline constexpr std::uint32_t model_state = 1351;

}  // namespace nbx::relations::prop
