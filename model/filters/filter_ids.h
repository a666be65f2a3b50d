#pragma once
// Ids of the properties filters and filter owners read and write. Model
// files store them, so they never change.

#include <cstdint>

namespace nbx::filters::property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t enabled = 7;
inline constexpr std::uint32_t attached_objects = 75;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t object_type = 1117;  // of the owner
inline constexpr std::uint32_t property_type = 1162;
inline constexpr std::uint32_t property_value = 1163;
inline constexpr std::uint32_t combine_op = 1164;
inline constexpr std::uint32_t filter_object_type = 1165;
inline constexpr std::uint32_t is_not = 1166;
inline constexpr std::uint32_t content_defined_by_filter = 1167;
inline constexpr std::uint32_t property_value_name = 1168;
inline constexpr std::uint32_t members = 1169;
inline constexpr std::uint32_t value_type = 1170;
inline constexpr std::uint32_t filtered_objects = 1171;
inline constexpr std::uint32_t candidate_objects = 1173;

}  // namespace nbx::filters::property
