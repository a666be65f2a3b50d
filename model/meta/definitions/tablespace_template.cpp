// Type definitions of the tablespace template.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Tablespace Template (26): not written yet.
void define_tablespace_template() {}

}  // namespace nbx::definitions
