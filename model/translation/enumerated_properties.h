#pragma once
// Declares to the framework the values of the domain's enumerated
// properties (opf/enumerated_values.h), so that a model file holding any
// other number there is refused as damaged.

namespace nbx::translation {

// Once, after the application meta model is built.
void declareEnumeratedProperties();

}  // namespace nbx::translation
