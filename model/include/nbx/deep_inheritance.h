#pragma once
// NBXDeepInh: deep inheritance of template children. When an object starts
// inheriting from a template, every child of the template of a configured
// type gets a dependent child under the object (found among its children or
// created) that inherits from the template's child and lists it in its
// "Inheritence Dependent Parents" (1226). Hooks keep both trees in step.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::NBXDeepInh {

// A local, non-empty 1226.
bool isDeepInhDependent(const opf::object* o);
// Dependent, and one of its deep parents lies under a table, view or template.
bool isDeepInhTableDependent(const opf::object* o);
// `parent` is listed in the object's 1226.
bool isDeepInhParent(const opf::object* o, const opf::object* parent);

// The child of `owner` that corresponds to the template child; null when none.
opf::object* matchingChild(const opf::object* owner, const opf::object* templateChild, bool singleton);
// The index or key constraint of `owner` over the columns matching those of
// the template's index or key constraint; null when none.
opf::object* matchingChildByColumns(const opf::object* owner, const opf::object* templateChild);
opf::object* findOrCreateMatchingChild(opf::object* owner, const opf::object* templateChild, bool singleton);
[[nodiscard]] bool linkDependentChild(opf::object* owner, opf::object* templateChild);
bool canDeepInherit(const opf::object* o, const opf::object* templateObject);
bool isReadyForDeepInh(const opf::object* o);
// Another child of the owner of the object's type with exactly the name; never for singleton types.
opf::object* siblingWithName(const std::string& name, const opf::object* owner, const opf::object* o);
[[nodiscard]] bool mergeIntoSibling(opf::object* o, opf::object* sibling);
// A default (206) that holds neither a datatype (55) nor a value (572) itself.
bool isPlainInheritedDefault(const opf::object* o);

// Called with every child deep inheritance creates while set; rules that
// make objects inherit set it for the length of their operation.
using DeepCreationCallback = void (*)(opf::object* child, opf::object* owner, const opf::object* templateChild);
void setDeepCreationCallback(DeepCreationCallback callback);

}  // namespace nbx::NBXDeepInh
