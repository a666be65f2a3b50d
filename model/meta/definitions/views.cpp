// Type definitions of views.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// View Or MView (120): not written yet.
void define_view_or_mview() {}

// View (14): not written yet.
void define_view() {}

}  // namespace nbx::definitions
