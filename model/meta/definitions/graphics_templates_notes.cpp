// Type definitions of graphics templates and diagram notes.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Graphics Template (125): not written yet.
void define_graphics_template() {}

// Table Or View Graphics Template (138): not written yet.
void define_table_or_view_graphics_template() {}

// Table Graphics Template (126): not written yet.
void define_table_graphics_template() {}

// View Graphics Template (130): not written yet.
void define_view_graphics_template() {}

// MView Graphics Template (134): not written yet.
void define_mview_graphics_template() {}

// Child Graphics (142): not written yet.
void define_child_graphics() {}

// Child Graphics Template (143): not written yet.
void define_child_graphics_template() {}

// Table Or View Column Graphics Template (140): not written yet.
void define_table_or_view_column_graphics_template() {}

// Column Graphics Template (128): not written yet.
void define_column_graphics_template() {}

// View Column Graphics Template (132): not written yet.
void define_view_column_graphics_template() {}

// MView Column Graphics Template (136): not written yet.
void define_mview_column_graphics_template() {}

// Diagram Note (255): not written yet.
void define_diagram_note() {}

// Diagram Note Template (256): not written yet.
void define_diagram_note_template() {}

// Diagram Note Relation (257): not written yet.
void define_diagram_note_relation() {}

}  // namespace nbx::definitions
