// Type definitions of materialized views and their logs.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Materialized View Template (117): not written yet.
void define_materialized_view_template() {}

// Materialized View (75): not written yet.
void define_materialized_view() {}

// Materialized View Log Template (122): not written yet.
void define_materialized_view_log_template() {}

// Materialized View Log (123): not written yet.
void define_materialized_view_log() {}

}  // namespace nbx::definitions
