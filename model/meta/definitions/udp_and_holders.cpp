// Type definitions of the user-defined property type and the property holder types.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// User Defined Property (49999): not written yet.
void define_user_defined_property() {}

// Singleton Property Holder (111): not written yet.
void define_singleton_property_holder() {}

// Column References (218): not written yet.
void define_column_references() {}

// Displayed Property Holder (258): not written yet.
void define_displayed_property_holder() {}

}  // namespace nbx::definitions
