// Type definitions of key constraints and column owners.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Key Constraint (65): not written yet.
void define_key_constraint() {}

// Column Owner (301): not written yet.
void define_column_owner() {}

}  // namespace nbx::definitions
