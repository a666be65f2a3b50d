#pragma once
// The properties and types deep inheritance reads and writes.

#include <cstdint>

namespace nbx::deep_inheritance {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t datatype_of_default = 55;
inline constexpr std::uint32_t key_columns = 312;
inline constexpr std::uint32_t index_of_key = 308;
inline constexpr std::uint32_t index_key = 313;
inline constexpr std::uint32_t default_value = 572;
inline constexpr std::uint32_t dependent_parents = 1226;  // "Inheritence Dependent Parents"
inline constexpr std::uint32_t leave_alone = 1268;        // "Deep Inh Leave Along"
inline constexpr std::uint32_t index_member_column = 62;
inline constexpr std::uint32_t system_privilege_type = 1288;
inline constexpr std::uint32_t role_of_privilege = 1287;

}  // namespace nbx::deep_inheritance
