// Type definitions of the datatype users and the column base templates.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Column Base Template (121): not written yet.
void define_column_base_template() {}

// View Column Template (78): not written yet.
void define_view_column_template() {}

// MView Column Template (79): not written yet.
void define_mview_column_template() {}

// Type User Properties (103): not written yet.
void define_type_user_properties() {}

// Type User (102): not written yet.
void define_type_user() {}

// Type Implementor (104): not written yet.
void define_type_implementor() {}

}  // namespace nbx::definitions
