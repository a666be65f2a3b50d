// Type definitions of the diagram.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Diagram (5): not written yet.
void define_diagram() {}

}  // namespace nbx::definitions
