#pragma once
// The property ids and measures the rows share.

#include <cstdint>

namespace qm::diagram::rows {

inline constexpr std::uint32_t prop_name = 1;
inline constexpr std::uint32_t prop_not_null = 38;
inline constexpr std::uint32_t prop_not_displayed = 77;
inline constexpr std::uint32_t prop_display_table_owner = 80;
inline constexpr std::uint32_t prop_font_name = 105;
inline constexpr std::uint32_t prop_font_size = 106;
inline constexpr std::uint32_t prop_font_color = 107;
inline constexpr std::uint32_t prop_font_weight = 108;
inline constexpr std::uint32_t prop_font_italic = 109;
inline constexpr std::uint32_t prop_font_underline = 110;
inline constexpr std::uint32_t prop_font_strikeout = 111;
inline constexpr std::uint32_t prop_name_background_color = 113;
inline constexpr std::uint32_t prop_draw_name_background = 468;
inline constexpr std::uint32_t prop_name_background_is_solid = 476;
inline constexpr std::uint32_t prop_datatype = 236;
inline constexpr std::uint32_t prop_pk_font_and_color_option = 1095;
inline constexpr std::uint32_t prop_figure_displayed_type = 1182;
inline constexpr std::uint32_t prop_user_defined_icon = 1348;
inline constexpr std::uint32_t prop_template = 671;
inline constexpr std::uint32_t prop_datatype_or_template = 1153;
inline constexpr std::uint32_t prop_displayed_contents = 1180;
inline constexpr std::uint32_t prop_center_object_names = 1192;
inline constexpr std::uint32_t key_constraint_type = 65;
inline constexpr std::uint32_t prop_comment = 39;
inline constexpr std::uint32_t prop_schema = 54;
// A relation's copy of its parent table's name.
inline constexpr std::uint32_t prop_parent_table_name = 565;
// A figure's fonts of its top-level rows: the comment's (519 to 525), the
// other properties' (1133 to 1139) and their labels' (1140 to 1146); the
// colour is the third of each run.
inline constexpr std::uint32_t prop_comment_font_name = 519;
inline constexpr std::uint32_t prop_comment_font_color = 521;
inline constexpr std::uint32_t prop_comment_font_strikeout = 525;
inline constexpr std::uint32_t prop_property_font_name = 1133;
inline constexpr std::uint32_t prop_property_color = 1135;
inline constexpr std::uint32_t prop_label_font_name = 1140;
inline constexpr std::uint32_t prop_label_color = 1142;
inline constexpr std::uint32_t prop_label_font_strikeout = 1146;

// Cells of a row sit this far apart.
inline constexpr int cell_gap = 8;

}  // namespace qm::diagram::rows
