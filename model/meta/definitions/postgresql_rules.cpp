// Type definitions of PostgreSQL rules.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// PGSQL Rule (240): not written yet.
void define_pgsql_rule() {}

}  // namespace nbx::definitions
