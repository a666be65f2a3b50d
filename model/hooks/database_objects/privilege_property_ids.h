#pragma once
// The property ids of users, roles and their privileges.

#include <cstdint>

namespace nbx::database_objects::privilege_property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t default_tablespace = 131;             // user: object reference
inline constexpr std::uint32_t current_database = 336;               // model root
inline constexpr std::uint32_t model_default_tablespace = 426;       // model root
inline constexpr std::uint32_t model_default_temp_tablespace = 796;  // model root
inline constexpr std::uint32_t model_state = 1351;                   // model root
inline constexpr std::uint32_t obj_priv_type = 1282;                 // object privilege: integer, 0 to 51
inline constexpr std::uint32_t state = 1283;                         // object privilege: short
inline constexpr std::uint32_t with_hierarchy = 1284;                // object privilege: bool
inline constexpr std::uint32_t is_in_all_privileges = 1285;          // computed on read
inline constexpr std::uint32_t object = 1286;                        // object privilege: object reference
inline constexpr std::uint32_t role = 1287;                          // role privilege: object reference
inline constexpr std::uint32_t sys_priv_type = 1288;                 // system privilege: integer, 0 to 259
inline constexpr std::uint32_t with_admin = 1289;                    // system and role privilege: bool
inline constexpr std::uint32_t all_sys_privileges = 1295;            // user or role: computed on read
inline constexpr std::uint32_t temporary_tablespace = 1303;          // user: object reference
inline constexpr std::uint32_t deprecated_profile = 1304;            // user: string
inline constexpr std::uint32_t grantor = 1310;                       // object and system privilege
inline constexpr std::uint32_t superuser = 1311;
inline constexpr std::uint32_t create_db = 1312;
inline constexpr std::uint32_t create_role = 1313;
inline constexpr std::uint32_t inherit = 1314;
inline constexpr std::uint32_t can_login = 1315;
inline constexpr std::uint32_t connection_limit = 1316;  // long, -1 unlimited
inline constexpr std::uint32_t password = 1317;
inline constexpr std::uint32_t encrypted = 1318;
inline constexpr std::uint32_t host = 1321;  // user: string
inline constexpr std::uint32_t max_queries_per_hour = 1322;
inline constexpr std::uint32_t max_user_connections = 1325;
inline constexpr std::uint32_t require_none = 1329;
inline constexpr std::uint32_t require_ssl = 1330;
inline constexpr std::uint32_t require_subject = 1334;

}  // namespace nbx::database_objects::privilege_property
