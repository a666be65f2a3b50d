// Type definitions of Oracle profiles.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Profile Template (346): not written yet.
void define_profile_template() {}

// Profile (345): not written yet.
void define_profile() {}

}  // namespace nbx::definitions
