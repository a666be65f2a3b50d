// The program's door to the relation rules' option flags.

#include "hooks/relations/relation.h"
#include "nbx/relation_options.h"

namespace nbx::NBXRelationOptions {

bool autoDeleteFKs() { return relations::NBXRelation::autoDeleteFKs(); }
void setAutoDeleteFKs(bool on) { relations::NBXRelation::setAutoDeleteFKs(on); }
bool autoRemoveFKsFromPK() { return relations::NBXRelation::autoRemoveFKsFromPK(); }
void setAutoRemoveFKsFromPK(bool on) { relations::NBXRelation::setAutoRemoveFKsFromPK(on); }
bool autoSetFKsToNull() { return relations::NBXRelation::autoSetFKsToNull(); }
void setAutoSetFKsToNull(bool on) { relations::NBXRelation::setAutoSetFKsToNull(on); }

}  // namespace nbx::NBXRelationOptions
