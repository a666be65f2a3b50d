// Type definitions of the diagram template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Diagram Template (124): not written yet.
void define_diagram_template() {}

}  // namespace nbx::definitions
