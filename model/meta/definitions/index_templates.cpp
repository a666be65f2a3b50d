// Type definitions of index templates.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Index Template Base (112): not written yet.
void define_index_template_base() {}

// Index Template (96): not written yet.
void define_index_template() {}

}  // namespace nbx::definitions
