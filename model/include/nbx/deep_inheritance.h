#pragma once
// NBXDeepInh: deep inheritance of template children. When an object starts
// inheriting from a template, every child of the template of a configured
// type gets a dependent child under the object (found among its children or
// created) that inherits from the template's child and lists it in its
// "Inheritence Dependent Parents" (1226). Hooks keep both trees in step.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::NBXDeepInh {

// One configured pair: the children of the template's type get dependents
// of the dependent type. With `keep` a dependent whose last template child
// went away stays.
struct Entry {
    std::uint32_t templateChildType = 0;
    std::uint32_t dependentChildType = 0;
    bool keep = false;
};

// A local, non-empty 1226.
bool isDeepInhDependent(const opf::object* o);
// Dependent, and one of its deep parents lies under a table, view or template.
bool isDeepInhTableDependent(const opf::object* o);
// `parent` is listed in the object's 1226.
bool isDeepInhParent(const opf::object* o, const opf::object* parent);

}  // namespace nbx::NBXDeepInh
