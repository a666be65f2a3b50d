// Type definitions of sequences.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Sequence Template (181): not written yet.
void define_sequence_template() {}

// Sequence (36): not written yet.
void define_sequence() {}

// PGSQL Sequence Template (233): not written yet.
void define_pgsql_sequence_template() {}

// PGSQL Sequence (232): not written yet.
void define_pgsql_sequence() {}

}  // namespace nbx::definitions
