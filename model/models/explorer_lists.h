#pragma once
// The model's explorer lists: one list per object type the model explorer
// shows for the model's database kind, grouped into folders.

#include <string>
#include <vector>

#include "opf/meta_filter.h"

namespace opf {
class meta_object;
class model;
class object;
}  // namespace opf

namespace nbx::explorer_lists {

// Creates the lists the model lacks. During a change of database kind,
// `newKindFilter` is what belongs in a model of the new kind: lists of types
// outside it are deleted first, and folders left without lists with them.
// False only when such a folder cannot be deleted.
bool ensureExplorerLists(opf::model* m, const opf::meta_filter* newKindFilter);
// A list for every type of the group the model has no list of, in the
// folder of that name (made when missing), or at the root for an empty name.
void createExplorerLists(opf::model* m, const std::vector<opf::meta_object*>& group, const std::string& folderName);
// The lists and list templates at the object (itself, or searched through
// the lists and folders below a model root or a folder), in child order.
void collectExplorerLists(const opf::object* o, std::vector<opf::object*>& out);

}  // namespace nbx::explorer_lists
