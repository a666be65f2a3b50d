// Type definitions of check and not-null constraints.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Base Constraint (163): not written yet.
void define_base_constraint() {}

// Check Constraint (45): not written yet.
void define_check_constraint() {}

// Table Check Constraint Template (189): not written yet.
void define_table_check_constraint_template() {}

// Column Check Constraint Template (190): not written yet.
void define_column_check_constraint_template() {}

// Table Check Constraint (46): not written yet.
void define_table_check_constraint() {}

// Column Check Constraint (47): not written yet.
void define_column_check_constraint() {}

// Not Null Constraint (300): not written yet.
void define_not_null_constraint() {}

}  // namespace nbx::definitions
