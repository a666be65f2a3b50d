#pragma once
// Ids of the properties and meta attributes the model operations read and
// write. Model files store them, so they never change.

#include <cstdint>

namespace nbx::model_ops::property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t allow_special_chars = 43;
inline constexpr std::uint32_t name_case = 44;
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t sync_column_physical_order = 58;
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t can_not_be_deleted = 90;
inline constexpr std::uint32_t database_datatype = 118;
inline constexpr std::uint32_t default_type_name = 230;
inline constexpr std::uint32_t type_kind = 227;
inline constexpr std::uint32_t meta_datatype = 235;
inline constexpr std::uint32_t quote_names = 263;
inline constexpr std::uint32_t current_forward_option_set = 265;
inline constexpr std::uint32_t current_alter_option_set = 267;
inline constexpr std::uint32_t is_alter_script_option_set = 30;
inline constexpr std::uint32_t current_database = 336;
inline constexpr std::uint32_t internal = 362;
inline constexpr std::uint32_t external_script = 469;
inline constexpr std::uint32_t database_script = 470;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t uses_omf = 786;
inline constexpr std::uint32_t auto_naming_macros = 807;
inline constexpr std::uint32_t unique_name_options = 831;
inline constexpr std::uint32_t object_type = 1117;
inline constexpr std::uint32_t property_type = 1162;
inline constexpr std::uint32_t property_value = 1163;
inline constexpr std::uint32_t content_defined_by_filter = 1167;
inline constexpr std::uint32_t current_leaf_list = 1174;
inline constexpr std::uint32_t prefix_qualifying_names = 1185;
inline constexpr std::uint32_t notation = 1197;
inline constexpr std::uint32_t save_undo_stack = 1341;
inline constexpr std::uint32_t save_num_transactions = 1342;
inline constexpr std::uint32_t state = 1351;
inline constexpr std::uint32_t auto_create_fks = 799;
// Model compare filters and their model source.
inline constexpr std::uint32_t compare_filter_meta_types = 659;
inline constexpr std::uint32_t compare_filter_only_database_objects = 1269;
inline constexpr std::uint32_t compare_filter_inherits_related = 1270;
inline constexpr std::uint32_t compare_filter_script_related = 1271;
inline constexpr std::uint32_t compare_filter_graphics_related = 1272;
inline constexpr std::uint32_t compare_filter_instances = 1273;
inline constexpr std::uint32_t model_source_target_kind = 1276;

}  // namespace nbx::model_ops::property

namespace nbx::model_ops::attribute {

inline constexpr std::uint32_t internal = 4;
inline constexpr std::uint32_t deprecated = 15;
inline constexpr std::uint32_t modeling_concept = 1001;
inline constexpr std::uint32_t model_explorer_object = 1002;
inline constexpr std::uint32_t database_object = 1006;
inline constexpr std::uint32_t not_searchable = 1022;
inline constexpr std::uint32_t template_related = 1027;
inline constexpr std::uint32_t not_reverse_engineered = 1035;
inline constexpr std::uint32_t reference_prop_object_type = 1044;
inline constexpr std::uint32_t explorer_main_object = 1046;
inline constexpr std::uint32_t explorer_programmability_object = 1047;
inline constexpr std::uint32_t explorer_storage_object = 1048;
inline constexpr std::uint32_t explorer_security_object = 1049;

}  // namespace nbx::model_ops::attribute
