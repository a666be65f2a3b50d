// Type definitions of the table or view.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Table Or View (105): not written yet.
void define_table_or_view() {}

}  // namespace nbx::definitions
