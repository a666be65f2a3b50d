// Type definitions of the user or role template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// User or Role Template (334): not written yet.
void define_user_or_role_template() {}

}  // namespace nbx::definitions
