#pragma once
// What the model root does when its Current Database changes: the whole
// model is converted to the new database kind (both conversion passes), the
// built-in Types follow the new catalog and the old database object goes.
// Everything runs in the caller's transaction; a false answer leaves the
// rollback of what was done so far to it.

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::models {

// `new_database` null: nothing to do. `old_database` null: the model's first
// database (only its script category is set up).
[[nodiscard]] bool onModelDatabaseChanged(opf::object* new_database, opf::object* old_database);

// Deletes every local script-text value of the model's objects. The user
// wrote those texts, so the host is asked first (a yes/no question); without
// a handler, or with any answer but yes, they are kept and the answer is
// true. False when a deletion was refused.
[[nodiscard]] bool clearScriptTextProperties(opf::model* m);

// The database-script cache of the model starts again empty: its scripts
// belong to another family now.
void resetDatabaseScriptCache(opf::model* m);

}  // namespace nbx::models
