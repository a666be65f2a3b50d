#pragma once
// The process-wide foreign-key rules of relation editing, which the program
// sets from its preferences (all on until it does):
//   auto delete FKs:        an FK column no relation migrates any more is
//                           deleted (else kept as an ordinary column);
//   auto remove FKs from PK: a relation that stops being identifying takes its
//                           FK columns out of the child's primary key;
//   auto set FKs to null:   a parent end that becomes optional makes the FK
//                           columns nullable.

namespace nbx::NBXRelationOptions {

bool autoDeleteFKs();
void setAutoDeleteFKs(bool on);
bool autoRemoveFKsFromPK();
void setAutoRemoveFKsFromPK(bool on);
bool autoSetFKsToNull();
void setAutoSetFKsToNull(bool on);

}  // namespace nbx::NBXRelationOptions
