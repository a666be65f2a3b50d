// Type definitions of the Generic Object type: the properties every model object carries.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Generic Object (3): not written yet.
void define_generic_object() {}

}  // namespace nbx::definitions
