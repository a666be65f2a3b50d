// Type definitions of functions, procedures, languages and packages.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Procedure (17): not written yet.
void define_procedure() {}

// Function (18): not written yet.
void define_function() {}

// Package (54): not written yet.
void define_package() {}

// Language (242): not written yet.
void define_language() {}

}  // namespace nbx::definitions
