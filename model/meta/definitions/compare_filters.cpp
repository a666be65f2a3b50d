// Type definitions of compare filters.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Database Compare Filter (182): not written yet.
void define_database_compare_filter() {}

// Model Compare Filter (183): not written yet.
void define_model_compare_filter() {}

}  // namespace nbx::definitions
