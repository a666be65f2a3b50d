#pragma once
// The framework's own datatypes, meta attributes and meta types, registered
// by the framework's initialisation before the application's builder runs.

namespace opf {

class meta_model;

void register_framework_meta_attributes();
void register_framework_meta_types(meta_model& application);

}  // namespace opf
