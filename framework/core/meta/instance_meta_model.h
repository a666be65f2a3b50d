#pragma once
// A model's own meta model: one proxy per application meta type, so that the
// model can carry user-defined properties without changing the application
// meta model that every model shares.

#include <memory>

#include "opf/meta_model.h"

namespace opf {

class meta_object_impl;

inline constexpr const char* instance_meta_model_name = "Instance Meta Model";

// Id 1, "Instance Meta Model", the application meta model's versions, and a
// proxy (opf::meta_object_proxy) for each of its meta types, ascending by id.
// Meta types the application adds later have no proxy in it.
std::unique_ptr<meta_model> make_instance_meta_model(meta_model& application);

// The model-local meta type that takes a proxy's place once the model changes
// the type's properties: same id, `type`'s name, definition and own attribute
// values, `type` as its only base, held by (but not listed in) the instance
// meta model.
std::unique_ptr<meta_object_impl> materialize(meta_model& instance, meta_object& type);

}  // namespace opf
