#pragma once
// The property ids of triggers.

#include <cstdint>

namespace nbx::database_objects::trigger_property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t trigger_type = 169;
inline constexpr std::uint32_t deprecated_triggering_event = 170;  // vector of integer codes
inline constexpr std::uint32_t triggering_event = 171;             // vector of strings
inline constexpr std::uint32_t update_columns = 175;               // vector of object references
inline constexpr std::uint32_t trigger_body_text = 176;
inline constexpr std::uint32_t deferrable = 198;
inline constexpr std::uint32_t deferred = 199;
inline constexpr std::uint32_t trigger_body_script = 338;
inline constexpr std::uint32_t trigger_body_script_ref = 475;
inline constexpr std::uint32_t trigger_level = 535;
inline constexpr std::uint32_t parameters = 629;
inline constexpr std::uint32_t scope = 747;
inline constexpr std::uint32_t referencing_old_as = 942;
inline constexpr std::uint32_t referencing_new_as = 943;
inline constexpr std::uint32_t referencing_old_table_as = 944;
inline constexpr std::uint32_t referencing_new_table_as = 945;
inline constexpr std::uint32_t function = 969;
inline constexpr std::uint32_t generate_at_end = 1200;
inline constexpr std::uint32_t is_constraint = 1393;

}  // namespace nbx::database_objects::trigger_property
