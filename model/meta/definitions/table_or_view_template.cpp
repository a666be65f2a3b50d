// Type definitions of the table-or-view template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Table Or View Template (107): not written yet.
void define_table_or_view_template() {}

}  // namespace nbx::definitions
