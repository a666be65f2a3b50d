// Type definitions of partition functions, partition schemes and defaults.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Partition Function (186): not written yet.
void define_partition_function() {}

// Partition Scheme (187): not written yet.
void define_partition_scheme() {}

// Default Template (73): not written yet.
void define_default_template() {}

// Default (206): not written yet.
void define_default_type() {}

}  // namespace nbx::definitions
