// Type definitions of indexes and index members.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Index (11): not written yet.
void define_index() {}

// Index Member (25): not written yet.
void define_index_member() {}

// Observe Inherits From (110): not written yet.
void define_observe_inherits_from() {}

}  // namespace nbx::definitions
