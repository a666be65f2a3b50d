// Type definitions of the generic physical object, the template base and the internal types.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Generic Physical Object (58): not written yet.
void define_generic_physical_object() {}

// Template (106): not written yet.
void define_template_type() {}

// Internal Model Subset (243): not written yet.
void define_internal_model_subset() {}

// Internal Diagram (244): not written yet.
void define_internal_diagram() {}

// Internal Table (245): not written yet.
void define_internal_table() {}

// Internal View (246): not written yet.
void define_internal_view() {}

// Internal Relation (247): not written yet.
void define_internal_relation() {}

// Internal Select Relation (248): not written yet.
void define_internal_select_relation() {}

}  // namespace nbx::definitions
