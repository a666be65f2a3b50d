// Type definitions of Oracle physical, segment and storage attributes.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Common Oracle Storage (81): not written yet.
void define_common_oracle_storage() {}

// Physical Attributes (200): not written yet.
void define_physical_attributes() {}

// DEP_Physical Attributes (89): not written yet.
void define_dep_physical_attributes() {}

// Segment Attributes (201): not written yet.
void define_segment_attributes() {}

// DEP_Segment Attributes (90): not written yet.
void define_dep_segment_attributes() {}

// Oracle Physical Attributes User (91): not written yet.
void define_oracle_physical_attributes_user() {}

// Oracle Segment Attributes User (92): not written yet.
void define_oracle_segment_attributes_user() {}

// Storage (199): not written yet.
void define_storage() {}

// DEP_Storage (82): not written yet.
void define_dep_storage() {}

// DEFAULT STORAGE (203): not written yet.
void define_default_storage() {}

// DEP DEFAULT STORAGE (83): not written yet.
void define_dep_default_storage() {}

// Oracle Rollback Segment Storage (202): not written yet.
void define_oracle_rollback_segment_storage() {}

// DEP Oracle Rollback Segment Storage (84): not written yet.
void define_dep_oracle_rollback_segment_storage() {}

// Oracle Storage User (86): not written yet.
void define_oracle_storage_user() {}

// Oracle Tablespace Storage User (87): not written yet.
void define_oracle_tablespace_storage_user() {}

// Oracle Rollback Segment Storage User (88): not written yet.
void define_oracle_rollback_segment_storage_user() {}

}  // namespace nbx::definitions
