#pragma once
// The properties and types the naming rules read and write.

#include <cstdint>

namespace nbx::naming {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t allow_special_chars = 43;  // model root, Boolean
inline constexpr std::uint32_t name_case = 44;            // model root, Integer
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t uncommited_name = 205;
inline constexpr std::uint32_t new_owner = 206;
inline constexpr std::uint32_t builtin = 471;
inline constexpr std::uint32_t new_owner_delete = 592;
inline constexpr std::uint32_t marked_for_deletion = 779;
inline constexpr std::uint32_t n_value = 805;
inline constexpr std::uint32_t name_has_macro_value = 806;
inline constexpr std::uint32_t unique_name_options = 831;  // model root
inline constexpr std::uint32_t meta_datatype = 235;
inline constexpr std::uint32_t inheritance_dependent_parents = 1226;
inline constexpr std::uint32_t model_state = 1351;  // model root, Short; 3 while reverse engineering

inline constexpr std::uint32_t apply_database_naming_option = 1024;  // meta attribute

inline constexpr std::uint32_t column_type = 7;
inline constexpr std::uint32_t view_column_type = 63;
inline constexpr std::uint32_t mview_column_type = 119;
inline constexpr std::uint32_t type_type = 55;

inline constexpr std::int16_t state_reverse_engineering = 3;

}  // namespace nbx::naming
