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

// Index member.
inline constexpr std::uint32_t member_column = 62;
inline constexpr std::uint32_t expression_value = 436;
inline constexpr std::uint32_t member_is_expression_based = 585;
inline constexpr std::uint32_t nulls_first = 971;
inline constexpr std::uint32_t sort_order = 1003;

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
