// Type definitions of SQL Server assemblies, full-text catalogs and filegroups.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Assembly (188): not written yet.
void define_assembly() {}

// Full Text Catalog (191): not written yet.
void define_full_text_catalog() {}

// Filegroup (192): not written yet.
void define_filegroup() {}

}  // namespace nbx::definitions
