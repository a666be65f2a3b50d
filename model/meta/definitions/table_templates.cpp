// Type definitions of the table template and the type table.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Table Template (97): not written yet.
void define_table_template() {}

// Type Table (302): not written yet.
void define_type_table() {}

}  // namespace nbx::definitions
