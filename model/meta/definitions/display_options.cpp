// Type definitions of the diagram display options.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Displayed Child Type (260): not written yet.
void define_displayed_child_type() {}

// Displayed Property (259): not written yet.
void define_displayed_property() {}

// Displayed Option (263): not written yet.
void define_displayed_option() {}

}  // namespace nbx::definitions
