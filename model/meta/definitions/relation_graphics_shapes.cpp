// Type definitions of relation graphics, shapes, the library and the exception object.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Relation Base Graphics (164): not written yet.
void define_relation_base_graphics() {}

// Relation Drawable Template Base (198): not written yet.
void define_relation_drawable_template_base() {}

// Relation Graphics Template (145): not written yet.
void define_relation_graphics_template() {}

// Relation Graphics (144): not written yet.
void define_relation_graphics() {}

// View Relation Graphics Template (147): not written yet.
void define_view_relation_graphics_template() {}

// View Relation Graphics (146): not written yet.
void define_view_relation_graphics() {}

// REF Relation Graphics Template (149): not written yet.
void define_ref_relation_graphics_template() {}

// REF Relation Graphics (148): not written yet.
void define_ref_relation_graphics() {}

// Select From Graphics Template (151): not written yet.
void define_select_from_graphics_template() {}

// Select From Relation Graphics (150): not written yet.
void define_select_from_relation_graphics() {}

// Rectangle (152): not written yet.
void define_rectangle() {}

// Line (153): not written yet.
void define_line() {}

// Polyline (154): not written yet.
void define_polyline() {}

// Polygon (155): not written yet.
void define_polygon() {}

// Curve (156): not written yet.
void define_curve() {}

// Polycurve (157): not written yet.
void define_polycurve() {}

// Closed Curve (158): not written yet.
void define_closed_curve() {}

// Ellipse (159): not written yet.
void define_ellipse() {}

// Text (160): not written yet.
void define_text() {}

// Image (161): not written yet.
void define_image() {}

// Group (162): not written yet.
void define_group() {}

// Library (2): not written yet.
void define_library() {}

// Exception Object (33): declares nothing: the program gives the type its user-question handlers at start-up.
void define_exception_object() {}

// Shortcut Link Prop Holder (205): not written yet.
void define_shortcut_link_prop_holder() {}

// Inherits Relation Graphics Template (304): not written yet.
void define_inherits_relation_graphics_template() {}

// Inherits Relation Graphics (303): not written yet.
void define_inherits_relation_graphics() {}

}  // namespace nbx::definitions
