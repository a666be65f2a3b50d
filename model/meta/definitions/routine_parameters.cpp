// Type definitions of routine parameters and routines.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Param (241): not written yet.
void define_param() {}

// Function or Procedure (251): not written yet.
void define_function_or_procedure() {}

}  // namespace nbx::definitions
