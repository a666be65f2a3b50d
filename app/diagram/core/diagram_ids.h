#pragma once
// The property and type ids the diagram components read: of the figures
// (drawables) that place objects on a diagram, and of the diagram itself.

#include <cstdint>

namespace qm::diagram {

namespace drawable_prop {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t definition = 2;
inline constexpr std::uint32_t object_points = 4;
inline constexpr std::uint32_t bounds = 6;
inline constexpr std::uint32_t horz_alignment = 19;
inline constexpr std::uint32_t vert_alignment = 27;
inline constexpr std::uint32_t text = 29;
inline constexpr std::uint32_t model_object = 36;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t coordinate_transform = 93;
inline constexpr std::uint32_t top_left_point = 97;
inline constexpr std::uint32_t width = 98;
inline constexpr std::uint32_t height = 99;
inline constexpr std::uint32_t font_name = 105;
inline constexpr std::uint32_t font_size = 106;
inline constexpr std::uint32_t font_color = 107;
inline constexpr std::uint32_t font_weight = 108;
inline constexpr std::uint32_t font_italic = 109;
inline constexpr std::uint32_t font_underline = 110;
inline constexpr std::uint32_t font_strikeout = 111;
inline constexpr std::uint32_t line_color = 212;
inline constexpr std::uint32_t line_width = 215;
inline constexpr std::uint32_t fill_color = 216;
inline constexpr std::uint32_t note = 647;
inline constexpr std::uint32_t note_offset = 1105;
inline constexpr std::uint32_t rollover_border_color = 1030;
inline constexpr std::uint32_t displayed_type = 1182;
inline constexpr std::uint32_t contained_drawables = 1263;
inline constexpr std::uint32_t drawable_offset = 1264;
}  // namespace drawable_prop

// Properties of a diagram (model view) whose values the canvas caches.
namespace diagram_prop {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t background_color = 3;
inline constexpr std::uint32_t display_table_owner = 80;
inline constexpr std::uint32_t display_table_shadow = 81;
inline constexpr std::uint32_t display_rel_parent_to_child_phrase = 86;
inline constexpr std::uint32_t display_rel_name = 87;
inline constexpr std::uint32_t display_rel_child_to_parent_phrase = 89;
inline constexpr std::uint32_t display_3d = 467;
inline constexpr std::uint32_t draw_name_background = 468;
inline constexpr std::uint32_t category_fill_is_solid = 482;
inline constexpr std::uint32_t category_fill_color = 483;
inline constexpr std::uint32_t category_blend_from_color = 484;
inline constexpr std::uint32_t category_blend_to_color = 485;
inline constexpr std::uint32_t category_font_name = 486;
inline constexpr std::uint32_t category_font_size = 487;
inline constexpr std::uint32_t category_font_color = 488;
inline constexpr std::uint32_t category_font_weight = 489;
inline constexpr std::uint32_t category_font_italic = 490;
inline constexpr std::uint32_t category_font_underline = 491;
inline constexpr std::uint32_t category_separator_color = 492;
inline constexpr std::uint32_t category_separator_height = 493;
inline constexpr std::uint32_t expand_icon_fill_is_solid = 508;
inline constexpr std::uint32_t expand_icon_fill_color = 509;
inline constexpr std::uint32_t expand_icon_blend_from_color = 510;
inline constexpr std::uint32_t expand_icon_blend_to_color = 511;
inline constexpr std::uint32_t z_order = 528;
inline constexpr std::uint32_t grid_is_visible = 576;
inline constexpr std::uint32_t snap_to_grid = 577;
inline constexpr std::uint32_t vertical_grid_spacing = 578;
inline constexpr std::uint32_t horizontal_grid_spacing = 579;
inline constexpr std::uint32_t grid_color = 580;
inline constexpr std::uint32_t page_bounds = 581;
inline constexpr std::uint32_t draw_diagonal_relation_lines = 529;
inline constexpr std::uint32_t display_relation_phrases_at_endpoints = 557;
inline constexpr std::uint32_t display_table_relations = 558;
inline constexpr std::uint32_t display_view_relations = 559;
inline constexpr std::uint32_t display_select_from_relations = 560;
inline constexpr std::uint32_t display_ref_relations = 561;
inline constexpr std::uint32_t print_scale = 619;
inline constexpr std::uint32_t print_landscape = 754;
inline constexpr std::uint32_t paper_size = 816;
inline constexpr std::uint32_t paper_dimensions = 817;
inline constexpr std::uint32_t print_units = 818;
inline constexpr std::uint32_t auto_position_endpoints = 1033;
inline constexpr std::uint32_t draw_3d = 1036;
inline constexpr std::uint32_t width_3d = 1037;
inline constexpr std::uint32_t auto_position_select_from_rel_endpoints = 1038;
inline constexpr std::uint32_t display_dashed_non_ident_rels = 1093;
inline constexpr std::uint32_t display_note_relations = 1113;
inline constexpr std::uint32_t displayed_contents = 1180;
inline constexpr std::uint32_t center_object_names = 1192;
inline constexpr std::uint32_t right_justify_icon = 1193;
inline constexpr std::uint32_t display_inherits_relations = 1229;
// Of the model's root: the notation of every diagram of the model.
inline constexpr std::uint32_t notation = 1197;
}  // namespace diagram_prop

// Notations a diagram draws in.
enum class Notation : int { IDEF1X = 0, IE = 1, Barker = 2, UML = 3 };

// Side of a box on which a link end sits.
enum class PortSide : int { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

}  // namespace qm::diagram
