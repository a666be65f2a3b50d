// Type definitions of the relation bases and members.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Relation Base Template (165): not written yet.
void define_relation_base_template() {}

// Relation Base (116): not written yet.
void define_relation_base() {}

// Table Or View Relation (113): not written yet.
void define_table_or_view_relation() {}

// Member (66): not written yet.
void define_member() {}

}  // namespace nbx::definitions
