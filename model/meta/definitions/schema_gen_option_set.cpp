// Type definitions of the schema generation option set.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Schema Gen Option Set (60): not written yet.
void define_schema_gen_option_set() {}

}  // namespace nbx::definitions
