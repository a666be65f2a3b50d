// Type definitions of object filters, attached types and model subsets.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Model Subset (4): not written yet.
void define_model_subset() {}

// Attached Type (261): not written yet.
void define_attached_type() {}

// Filter (268): not written yet.
void define_filter() {}

// Object Filter Owner (270): not written yet.
void define_object_filter_owner() {}

}  // namespace nbx::definitions
