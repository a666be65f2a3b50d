#pragma once
// Replacing a file so that a failure never leaves it half written.

#include <string>
#include <string_view>

namespace nbx::model_files {

// Writes the bytes to a temporary file in the target's folder, flushes it to
// disk and renames it over the target. False, with the target untouched
// and the temporary file removed, when any step fails; `reason` then names
// the step and the system's answer.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace nbx::model_files
