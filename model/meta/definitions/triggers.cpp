// Type definitions of triggers.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Trigger (13): not written yet.
void define_trigger() {}

}  // namespace nbx::definitions
