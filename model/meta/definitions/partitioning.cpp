// Type definitions of partitionable objects and partitioning key columns.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Partitionable Object Template (101): not written yet.
void define_partitionable_object_template() {}

// Oracle Partitionable Object (94): not written yet.
void define_oracle_partitionable_object() {}

// Partitioning Key Column (221): not written yet.
void define_partitioning_key_column() {}

}  // namespace nbx::definitions
