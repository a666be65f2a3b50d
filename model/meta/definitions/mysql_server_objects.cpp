// Type definitions of the MySQL server objects: collations, character sets, logfile groups, engine users.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Collation (173): not written yet.
void define_collation() {}

// Character Set (174): not written yet.
void define_character_set() {}

// Character Set User (176): not written yet.
void define_character_set_user() {}

// Logfile Group (175): not written yet.
void define_logfile_group() {}

// Engine User (177): not written yet.
void define_engine_user() {}

}  // namespace nbx::definitions
