// Type definitions of model sources, revisions and designers.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Model Source (320): not written yet.
void define_model_source() {}

// Revision (273): not written yet.
void define_revision() {}

// Designer (274): not written yet.
void define_designer() {}

}  // namespace nbx::definitions
