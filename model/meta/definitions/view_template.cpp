// Type definitions of the view template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// View Template (98): not written yet.
void define_view_template() {}

}  // namespace nbx::definitions
