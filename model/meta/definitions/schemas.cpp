// Type definitions of schemas.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Schema (9): not written yet.
void define_schema() {}

}  // namespace nbx::definitions
