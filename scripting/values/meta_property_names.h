#pragma once
// The meta property of a type by its own name, as templates ask for it: every
// HasProperty and Property of every object names its property, and a type's
// search by name (a call through the model's proxy to the type, its index
// made current and probed) cost more than the read that followed. What the
// search found is kept per thread by type and name while the meta models
// stay as they were (opf/meta_changes.h: no attribute, property or hook of
// any type changed, no type freed since).

#include <string>

namespace opf {
class meta_object;
class meta_property;
}  // namespace opf

namespace tpx {

// type.property_by_name(name), from what this thread found before when it
// still holds. Null when the type has no property of that name (a null
// answer is not kept: the caller asks the database's names next).
opf::meta_property* metaPropertyByOwnName(const opf::meta_object& type, const std::string& name);

}  // namespace tpx
