// Type definitions of selects and their clauses.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Select (41): not written yet.
void define_select() {}

// Expression Column (42): not written yet.
void define_expression_column() {}

// Where (69): not written yet.
void define_where() {}

// Having (70): not written yet.
void define_having() {}

// Group By (71): not written yet.
void define_group_by() {}

// Order By (72): not written yet.
void define_order_by() {}

// Connect By (307): not written yet.
void define_connect_by() {}

// Common Table Expression (222): not written yet.
void define_common_table_expression() {}

}  // namespace nbx::definitions
