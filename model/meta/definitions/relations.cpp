// Type definitions of relations and their templates.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Table Or View Relation Template (114): not written yet.
void define_table_or_view_relation_template() {}

// Relation Template (99): not written yet.
void define_relation_template() {}

// View Relation Template (115): not written yet.
void define_view_relation_template() {}

// Relation (12): not written yet.
void define_relation() {}

// REF Relation (77): not written yet.
void define_ref_relation() {}

// View Relation (76): not written yet.
void define_view_relation() {}

// Select From (43): not written yet.
void define_select_from() {}

}  // namespace nbx::definitions
