// Type definitions of SQL expressions.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Generic SQL Expression (52): not written yet.
void define_generic_sql_expression() {}

// Table Based Expression (40): not written yet.
void define_table_based_expression() {}

// Table Expression User (179): not written yet.
void define_table_expression_user() {}

// Table Partition Expression (178): not written yet.
void define_table_partition_expression() {}

// Table Subpartition Expression (180): not written yet.
void define_table_subpartition_expression() {}

// Computed Column Expression (185): not written yet.
void define_computed_column_expression() {}

// When Expression (223): not written yet.
void define_when_expression() {}

}  // namespace nbx::definitions
