#pragma once
// Ids of the column and column-template properties that the column rules and
// the column editability both read.

#include <cstdint>

namespace nbx::columns::column_property {

inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t column_rule = 202;
inline constexpr std::uint32_t auto_increment = 599;
inline constexpr std::uint32_t is_unsigned = 600;
inline constexpr std::uint32_t binary = 601;
inline constexpr std::uint32_t zerofill = 602;
inline constexpr std::uint32_t enum_values = 603;
inline constexpr std::uint32_t character_set = 620;
inline constexpr std::uint32_t collation = 621;
inline constexpr std::uint32_t identity_increment = 680;
inline constexpr std::uint32_t is_rowguidcol = 683;
inline constexpr std::uint32_t not_for_replication = 684;
inline constexpr std::uint32_t is_computed = 685;
inline constexpr std::uint32_t collate = 686;
inline constexpr std::uint32_t identity_seed = 687;
inline constexpr std::uint32_t is_persisted = 710;
inline constexpr std::uint32_t uses_filestream = 761;
inline constexpr std::uint32_t computed_default_value = 811;
inline constexpr std::uint32_t column_default = 814;
inline constexpr std::uint32_t row_change_timestamp = 854;
inline constexpr std::uint32_t implicitly_hidden = 855;
inline constexpr std::uint32_t generated_by_default = 859;
inline constexpr std::uint32_t identity_min_value = 860;
inline constexpr std::uint32_t order_identity_values = 864;
inline constexpr std::uint32_t datatype_length = 874;
inline constexpr std::uint32_t compress_system_default = 975;
inline constexpr std::uint32_t field_proc = 977;
inline constexpr std::uint32_t as_security_label = 978;
inline constexpr std::uint32_t is_column_set = 1237;
inline constexpr std::uint32_t is_sparse = 1238;
inline constexpr std::uint32_t content = 1352;
inline constexpr std::uint32_t collection = 1353;
inline constexpr std::uint32_t increment_by_default = 1402;
inline constexpr std::uint32_t increment_on_null = 1403;

}  // namespace nbx::columns::column_property
