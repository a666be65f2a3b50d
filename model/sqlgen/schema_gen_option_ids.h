#pragma once
// The property ids of schema generation option sets (meta type 60) and the
// meta attributes that tie an option to an object type.

#include <cstdint>

namespace nbx::schema_gen_option {

inline constexpr std::uint32_t is_alter_script = 30;
inline constexpr std::uint32_t create_materialized_views = 243;
inline constexpr std::uint32_t create_tables = 244;
inline constexpr std::uint32_t alphabetical_tables = 245;
inline constexpr std::uint32_t generate_pk = 246;
inline constexpr std::uint32_t pk_constraint_name = 247;
inline constexpr std::uint32_t pk_with_alter = 248;
inline constexpr std::uint32_t generate_uk = 249;
inline constexpr std::uint32_t uk_constraint_name = 250;
inline constexpr std::uint32_t uk_with_alter = 251;
inline constexpr std::uint32_t drop_tables = 252;
inline constexpr std::uint32_t table_storage = 253;
inline constexpr std::uint32_t create_indexes = 254;
inline constexpr std::uint32_t drop_indexes = 255;
inline constexpr std::uint32_t drop_uk = 256;
inline constexpr std::uint32_t index_storage = 257;
inline constexpr std::uint32_t generate_fk = 258;
inline constexpr std::uint32_t fk_constraint_name = 259;
inline constexpr std::uint32_t fk_with_alter = 260;
inline constexpr std::uint32_t drop_fk = 261;
inline constexpr std::uint32_t comments = 262;
inline constexpr std::uint32_t headers = 264;
inline constexpr std::uint32_t drop_synonyms = 270;
inline constexpr std::uint32_t drop_triggers = 276;
inline constexpr std::uint32_t drop_views = 278;
inline constexpr std::uint32_t drop_procedures = 280;
inline constexpr std::uint32_t drop_functions = 282;
inline constexpr std::uint32_t schema_names = 298;
inline constexpr std::uint32_t fk_model_subset_only = 300;
inline constexpr std::uint32_t drop_pk = 326;
inline constexpr std::uint32_t pk_storage = 331;
inline constexpr std::uint32_t uk_storage = 332;
inline constexpr std::uint32_t pk_index = 333;
inline constexpr std::uint32_t uk_index = 334;
inline constexpr std::uint32_t fk_index = 335;
inline constexpr std::uint32_t create_mview_logs = 458;
inline constexpr std::uint32_t pre_scripts = 590;
inline constexpr std::uint32_t post_scripts = 591;
inline constexpr std::uint32_t mview_log_storage = 653;
inline constexpr std::uint32_t delim = 803;
inline constexpr std::uint32_t prog_delim = 804;
inline constexpr std::uint32_t alter_column_not_null = 829;
inline constexpr std::uint32_t alter_column_decrease_size = 830;
inline constexpr std::uint32_t first_ranged_sort_option = 1202;
inline constexpr std::uint32_t last_ranged_sort_option = 1212;
inline constexpr std::uint32_t alter_table_new_not_null = 1216;
inline constexpr std::uint32_t create_or_alter_syntax = 1400;

// Meta attributes of the options.
inline constexpr std::uint32_t generate_create_of_type = 1011;
inline constexpr std::uint32_t generate_drop_of_type = 1012;
inline constexpr std::uint32_t must_exist_for_alter = 1018;
inline constexpr std::uint32_t generate_sort_order = 1052;

}  // namespace nbx::schema_gen_option
