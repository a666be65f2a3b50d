// Type definitions of scripts, valid values and explorer folders.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Script (67): not written yet.
void define_script() {}

// Script Category (68): not written yet.
void define_script_category() {}

// Valid Value (38): not written yet.
void define_valid_value() {}

// Valid Values List (44): not written yet.
void define_valid_values_list() {}

// Explorer Folder (272): not written yet.
void define_explorer_folder() {}

}  // namespace nbx::definitions
