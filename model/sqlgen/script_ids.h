#pragma once
// The property ids of scripts (67) and script categories (68).

#include <cstdint>

namespace nbx::script_property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t text = 339;
inline constexpr std::uint32_t external_script = 469;
inline constexpr std::uint32_t database_script = 470;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t external_script_category = 473;

}  // namespace nbx::script_property
