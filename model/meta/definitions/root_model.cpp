// Type definitions of the Model type: the model root with its default templates, options and settings.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Model (1): not written yet.
void define_model() {}

}  // namespace nbx::definitions
