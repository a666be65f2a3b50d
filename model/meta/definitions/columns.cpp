// Type definitions of columns.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// View Column (63): not written yet.
void define_view_column() {}

// Column Or View Column (109): not written yet.
void define_column_or_view_column() {}

// Column (7): not written yet.
void define_column() {}

// MView Column (119): not written yet.
void define_mview_column() {}

}  // namespace nbx::definitions
