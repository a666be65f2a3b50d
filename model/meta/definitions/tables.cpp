// Type definitions of tables and tables-or-materialized-views.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Table Or MView (118): not written yet.
void define_table_or_mview() {}

// Table (6): not written yet.
void define_table() {}

}  // namespace nbx::definitions
