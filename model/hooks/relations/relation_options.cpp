// The process-wide foreign-key option flags of relations.

#include "hooks/relations/relation.h"

namespace nbx::relations {

namespace {

bool auto_delete_fks = true;
bool auto_remove_fks_from_pk = true;
bool auto_set_fks_to_null = true;

}  // namespace

bool NBXRelation::autoDeleteFKs() { return auto_delete_fks; }
void NBXRelation::setAutoDeleteFKs(bool on) { auto_delete_fks = on; }
bool NBXRelation::autoRemoveFKsFromPK() { return auto_remove_fks_from_pk; }
void NBXRelation::setAutoRemoveFKsFromPK(bool on) { auto_remove_fks_from_pk = on; }
bool NBXRelation::autoSetFKsToNull() { return auto_set_fks_to_null; }
void NBXRelation::setAutoSetFKsToNull(bool on) { auto_set_fks_to_null = on; }

}  // namespace nbx::relations
