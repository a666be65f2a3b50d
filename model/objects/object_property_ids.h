#pragma once
// Ids of the properties the object services read and write. The model files
// and the meta model fix them, like the ids of nbx/meta_type_ids.h.

#include <cstdint>

namespace nbx::object_property {

inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t definition = 2;
inline constexpr std::uint32_t enabled = 7;
inline constexpr std::uint32_t physical_order = 34;  // "Column Physical Order" and its kin: the child order
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t schema = 54;
inline constexpr std::uint32_t unique = 65;
inline constexpr std::uint32_t fulltext = 66;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t auto_attach_new_objects = 92;
inline constexpr std::uint32_t cannot_be_deleted = 90;
inline constexpr std::uint32_t generate_name = 117;
inline constexpr std::uint32_t nosort = 180;
inline constexpr std::uint32_t reverse = 182;
inline constexpr std::uint32_t uncommitted_name = 205;
inline constexpr std::uint32_t type_kind = 227;  // "Type" of a user-defined type: 1 scalar ... 7 external
inline constexpr std::uint32_t datatype_precision = 232;
inline constexpr std::uint32_t datatype_scale = 233;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t create_script = 242;
inline constexpr std::uint32_t details_script = 321;
inline constexpr std::uint32_t current_database = 336;
inline constexpr std::uint32_t bitmap = 435;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t pre_script = 494;
inline constexpr std::uint32_t post_script = 495;
inline constexpr std::uint32_t note = 647;
inline constexpr std::uint32_t rtf_definition = 652;
inline constexpr std::uint32_t template_ref = 671;
inline constexpr std::uint32_t generate_as = 711;
inline constexpr std::uint32_t managed_by = 948;
inline constexpr std::uint32_t container_file = 960;
inline constexpr std::uint32_t container_num_pages = 961;
inline constexpr std::uint32_t tablespace_using = 990;
inline constexpr std::uint32_t max_partitions = 1008;
inline constexpr std::uint32_t content_defined_by_filter = 1167;
inline constexpr std::uint32_t marked_for_deletion = 779;
inline constexpr std::uint32_t datatype_length = 874;
inline constexpr std::uint32_t auto_create_revisions = 1188;
inline constexpr std::uint32_t change_description = 1189;
inline constexpr std::uint32_t change_object = 1191;
inline constexpr std::uint32_t inheritance_dependent_parents = 1226;
inline constexpr std::uint32_t logical_only = 1267;
inline constexpr std::uint32_t deep_inh_leave_along = 1268;
inline constexpr std::uint32_t default_graphics_template = 1347;
inline constexpr std::uint32_t model_state = 1351;
inline constexpr std::uint32_t sync_column_physical_order = 58;

}  // namespace nbx::object_property
