#pragma once
// The property ids and Type kinds the type semantics (Types, their users and
// implementors) read and write, in one table.

#include <cstdint>

namespace nbx::database_objects::type_prop {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t column_rule = 202;
inline constexpr std::uint32_t type_kind = 227;
inline constexpr std::uint32_t not_instantiable = 228;
inline constexpr std::uint32_t final_type = 229;
inline constexpr std::uint32_t datatype_length_deprecated = 231;
inline constexpr std::uint32_t datatype_precision = 232;
inline constexpr std::uint32_t datatype_scale = 233;
inline constexpr std::uint32_t meta_datatype = 235;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t extends_type = 239;
inline constexpr std::uint32_t varray_length = 240;
inline constexpr std::uint32_t reference_type = 301;
inline constexpr std::uint32_t ref_constraint_type = 302;
inline constexpr std::uint32_t ref_scope_table = 303;
inline constexpr std::uint32_t table_type = 304;  // of a table or view: 1 when it is based on an object Type
inline constexpr std::uint32_t internal = 362;
inline constexpr std::uint32_t nested_table = 367;
inline constexpr std::uint32_t column_value_column = 369;
inline constexpr std::uint32_t valid_values = 603;
inline constexpr std::uint32_t column_default = 682;
inline constexpr std::uint32_t generate_as = 711;
inline constexpr std::uint32_t assembly = 714;
inline constexpr std::uint32_t module = 715;
inline constexpr std::uint32_t default_future_only = 718;
inline constexpr std::uint32_t rule_future_only = 719;
inline constexpr std::uint32_t char_semantics = 781;
inline constexpr std::uint32_t for_data = 853;
inline constexpr std::uint32_t row_change_timestamp = 854;
inline constexpr std::uint32_t inline_length = 856;
inline constexpr std::uint32_t compact = 857;
inline constexpr std::uint32_t logged = 858;
inline constexpr std::uint32_t without_comparisons = 869;
inline constexpr std::uint32_t ref_using = 871;
inline constexpr std::uint32_t datatype_length = 874;
inline constexpr std::uint32_t enum_values = 916;
inline constexpr std::uint32_t dimensions = 917;
inline constexpr std::uint32_t input_function = 918;
inline constexpr std::uint32_t output_function = 919;
inline constexpr std::uint32_t dimension_values = 1029;
inline constexpr std::uint32_t model_state = 1351;

}  // namespace nbx::database_objects::type_prop

namespace nbx::database_objects::type_kind {

inline constexpr std::int32_t unset = 0;
inline constexpr std::int32_t scaler = 1;
inline constexpr std::int32_t object = 2;
inline constexpr std::int32_t varray = 3;
inline constexpr std::int32_t table = 4;
inline constexpr std::int32_t alias = 5;
inline constexpr std::int32_t enumeration = 6;
inline constexpr std::int32_t external = 7;

}  // namespace nbx::database_objects::type_kind
