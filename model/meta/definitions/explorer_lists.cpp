// Type definitions of explorer lists.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Explorer List Template (278): not written yet.
void define_explorer_list_template() {}

// Explorer List (269): not written yet.
void define_explorer_list() {}

// Explorer List Object Type (271): not written yet.
void define_explorer_list_object_type() {}

}  // namespace nbx::definitions
