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
class model;
}  // namespace opf

namespace tpx {

// The meta property a template names: its own name (type.property_by_name,
// from what this thread found before when it still holds), or else the name
// the model's database product gives it (never kept); null when neither.
opf::meta_property* metaPropertyNamed(opf::model& model, const opf::meta_object& type, const std::string& name);

}  // namespace tpx
