// Type definitions of user-defined types.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Type (55): not written yet.
void define_type() {}

// Type Attribute Template (108): not written yet.
void define_type_attribute_template() {}

// Type Attribute (57): not written yet.
void define_type_attribute() {}

}  // namespace nbx::definitions
