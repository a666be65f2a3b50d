// Type definitions of synonyms, aliases and tablespace groups.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Synonym (8): not written yet.
void define_synonym() {}

// Alias (249): not written yet.
void define_alias() {}

// Synonym Template (341): not written yet.
void define_synonym_template() {}

// Tablespace Group (344): not written yet.
void define_tablespace_group() {}

}  // namespace nbx::definitions
