// Type definitions of the column template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Column Template (15): not written yet.
void define_column_template() {}

}  // namespace nbx::definitions
