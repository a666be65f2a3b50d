// Type definitions of graphics themes, drawable template referencers and perspectives.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Graphics Theme (171): not written yet.
void define_graphics_theme() {}

// Drawable Template Referencer (172): not written yet.
void define_drawable_template_referencer() {}

// Displayed Child Type Owner (262): not written yet.
void define_displayed_child_type_owner() {}

// Perspective (265): not written yet.
void define_perspective() {}

// Perspective Template (264): not written yet.
void define_perspective_template() {}

}  // namespace nbx::definitions
