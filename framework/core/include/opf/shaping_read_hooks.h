#pragma once
// Read hooks that only shape the value a read hands them. Before a
// not-inheritable mark changes, the framework reads the property's value
// whenever a read hook takes part in that read: such a hook may do more than
// shape the value (ask a database plug-in for a script, report). A hook
// class that does nothing else says so here, by its semantic id
// (semantic::id), and a mark that only such read hooks would see is made
// without that read, unless a hook after the mark or an object inheriting
// from the marked one wants the value before.

namespace opf {

// Declares (or, with false, withdraws) that the post-get hooks of this id only
// shape the values they are handed: they ask nothing outside the model,
// report nothing and change nothing. Ids from 0 to 65,535; any other id stays
// undeclared.
void declare_shaping_read_hook(int hook_id, bool shaping = true);
// Whether the id is declared so.
bool is_shaping_read_hook(int hook_id);

}  // namespace opf
