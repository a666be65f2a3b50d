#pragma once
// The work of deep inheritance that its hooks (hooks/editing/deep_inh.cpp)
// start: linking a template's children under an inheriting object, unlinking
// them, following the template's changes, merging dependents.

#include <vector>

#include "hooks/editing/deep_inh.h"
#include "nbx/deep_inheritance.h"

namespace opf {
class message;
class object;
}  // namespace opf

namespace nbx::NBXDeepInh {

using Entries = std::vector<editing::NBXDeepInhEntry>;

[[nodiscard]] bool linkTemplateChildren(opf::object* x, opf::object* templateObject, const Entries& entries);
[[nodiscard]] bool unlinkTemplateChildren(opf::object* x, opf::object* oldTemplate, opf::object* newTemplate,
                                          const Entries& entries);
// The template's change message, heard by an inheriting object that observes it.
[[nodiscard]] bool followTemplateChange(opf::object* x, const opf::message& msg, const Entries& entries);
// A dependent column is about to take a new name.
[[nodiscard]] bool beforeDependentRename(opf::object* o, const std::string& newName);
// One of a dependent child's deep parents was renamed.
[[nodiscard]] bool afterDeepParentRenamed(opf::object* child, const opf::message& msg);

}  // namespace nbx::NBXDeepInh
