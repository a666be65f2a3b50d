// Type definitions of drawables and categories.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Graphics (23): not written yet.
void define_graphics() {}

// Table Or View Graphics (139): not written yet.
void define_table_or_view_graphics() {}

// Table Graphics (127): not written yet.
void define_table_graphics() {}

// Object Graphics (266): not written yet.
void define_object_graphics() {}

// View Graphics (131): not written yet.
void define_view_graphics() {}

// MView Graphics (135): not written yet.
void define_mview_graphics() {}

// Table Or View Column Graphics (141): not written yet.
void define_table_or_view_column_graphics() {}

// Column Graphics (129): not written yet.
void define_column_graphics() {}

// View Column Graphics (133): not written yet.
void define_view_column_graphics() {}

// MView Column Graphics (137): not written yet.
void define_mview_column_graphics() {}

// Object Graphics Template (267): not written yet.
void define_object_graphics_template() {}

// Subcat Parent Graphics (323): not written yet.
void define_subcat_parent_graphics() {}

// Subcat Symbol Graphics (325): not written yet.
void define_subcat_symbol_graphics() {}

// Category (326): not written yet.
void define_category() {}

// Subcat Parent Relation (327): not written yet.
void define_subcat_parent_relation() {}

// Parent to Rels (328): not written yet.
void define_parent_to_rels() {}

}  // namespace nbx::definitions
