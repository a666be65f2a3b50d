#pragma once
// The properties and types the name macros read and write.

#include <cstdint>

namespace nbx::auto_naming {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t parent_to_relations = 100;  // table, vector of relations
inline constexpr std::uint32_t index_of_key = 308;         // key constraint or relation: its "Index"
inline constexpr std::uint32_t key_kind = 311;             // key constraint "Type": 1 primary, 0 unique
inline constexpr std::uint32_t index_key = 313;            // index "Key"
inline constexpr std::uint32_t current_database = 336;     // model root
inline constexpr std::uint32_t n_value = 805;
inline constexpr std::uint32_t name_has_macro_value = 806;
inline constexpr std::uint32_t auto_naming_macros = 807;  // model root, vector of long string pairs
inline constexpr std::uint32_t parent_column_of_migrated = 809;
inline constexpr std::uint32_t n_macro_width = 820;  // model root
inline constexpr std::uint32_t model_state = 1351;   // model root, Short: 0 normal

inline constexpr std::uint32_t table = 6;
inline constexpr std::uint32_t column = 7;
inline constexpr std::uint32_t schema_type = 9;
inline constexpr std::uint32_t index = 11;
inline constexpr std::uint32_t relation = 12;
inline constexpr std::uint32_t view = 14;
inline constexpr std::uint32_t table_check = 46;
inline constexpr std::uint32_t column_check = 47;
inline constexpr std::uint32_t key_constraint = 65;
inline constexpr std::uint32_t materialized_view = 75;
inline constexpr std::uint32_t default_constraint = 206;
inline constexpr std::uint32_t common_table_expression = 222;
inline constexpr std::uint32_t internal_table = 245;
inline constexpr std::uint32_t internal_view = 246;
inline constexpr std::uint32_t not_null = 300;
inline constexpr std::uint32_t type_table = 302;

}  // namespace nbx::auto_naming
