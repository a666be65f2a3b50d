// Type definitions of datafiles, tablespaces and rollback segments.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Tablespace (37): not written yet.
void define_tablespace() {}

// Datafile (95): not written yet.
void define_datafile() {}

// Rollback Segment (51): not written yet.
void define_rollback_segment() {}

}  // namespace nbx::definitions
