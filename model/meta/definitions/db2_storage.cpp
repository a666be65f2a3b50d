// Type definitions of DB2 storage objects.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Dimension (219): not written yet.
void define_dimension() {}

// Key Sequence (220): not written yet.
void define_key_sequence() {}

// Bufferpool (19): not written yet.
void define_bufferpool() {}

// Database Partition Group (224): not written yet.
void define_database_partition_group() {}

// Containers (227): not written yet.
void define_containers() {}

// Container (225): not written yet.
void define_container() {}

// Database Partition Range (226): not written yet.
void define_database_partition_range() {}

// Security Policy (231): not written yet.
void define_security_policy() {}

// Security Label (234): not written yet.
void define_security_label() {}

// Catalog (237): not written yet.
void define_catalog() {}

// Storage Group (238): not written yet.
void define_storage_group() {}

// Database (236): not written yet.
void define_database() {}

}  // namespace nbx::definitions
