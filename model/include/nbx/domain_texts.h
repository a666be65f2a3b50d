#pragma once
// Fixed texts of the domain: script category names, names of generated
// objects and storage keywords. Compile-time constants, so that no file
// depends on another file's initialisation. Generated from the table of
// load-time texts.

#include <string_view>

namespace nbx::texts {

// The name of the model's global-namespace script.
inline constexpr std::string_view global_namespace_script = "GlobalNamespace";
// The root script category of a new model.
inline constexpr std::string_view scripts_category = "Scripts";
// The database script category.
inline constexpr std::string_view database_scripts_category = "Database";
// The user-defined script category.
inline constexpr std::string_view user_defined_scripts_category = "User Defined";
// The script category of trigger bodies.
inline constexpr std::string_view trigger_body_category = "Trigger Body";
// The index on the object id of an object table.
inline constexpr std::string_view object_id_index = "ObjectIdIndex";
// The name of a primary key constraint.
inline constexpr std::string_view primary_key_name = "PRIMARY";
// What a table expression reads when it has none.
inline constexpr std::string_view no_expression = "_no_expression_";
// What a view column without a name reads.
inline constexpr std::string_view no_name = "_no_name_";

namespace NBXColumn {
inline constexpr std::string_view NestedTableIdStr = "NESTED_TABLE_ID";
inline constexpr std::string_view ColumnValueStr = "COLUMN_VALUE";
}  // namespace NBXColumn

namespace NBXOracleLobStorageDomain {
inline constexpr std::string_view CACHE = "CACHE";
inline constexpr std::string_view NOCACHE = "NOCACHE";
inline constexpr std::string_view CACHE_READS = "CACHE READS";
inline constexpr std::string_view LOGGING = "LOGGING";
inline constexpr std::string_view NOLOGGING = "NOLOGGING";
}  // namespace NBXOracleLobStorageDomain

namespace NBXOraclePhysicalAttributes {
inline constexpr std::string_view META_NAME = "Physical Attributes";
}  // namespace NBXOraclePhysicalAttributes

namespace NBXOracleSegmentAttributes {
inline constexpr std::string_view META_NAME = "Segment Attributes";
}  // namespace NBXOracleSegmentAttributes

namespace NBXCommonOracleStorage {
inline constexpr std::string_view META_NAME = "Storage";
}  // namespace NBXCommonOracleStorage

}  // namespace nbx::texts
