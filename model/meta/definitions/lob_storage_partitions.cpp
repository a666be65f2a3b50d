// Type definitions of LOB storage and partitions.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// LOB Storage Template (207): not written yet.
void define_lob_storage_template() {}

// Lob Storage (64): not written yet.
void define_lob_storage() {}

// Partition (48): not written yet.
void define_partition() {}

// Subpartition (49): not written yet.
void define_subpartition() {}

// Overflow Storage (93): not written yet.
void define_overflow_storage() {}

}  // namespace nbx::definitions
