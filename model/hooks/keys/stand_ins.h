#pragma once
// Stand-ins for questions that belong to the naming macros, which are not
// built here yet. Each does only what the keys and indexes need of it and
// names the function it stands in for, so that it is easy to replace once
// that function exists here.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::keys::stand_in {

// Until the naming macros exist here
// (NBXAutoNaming::MacroProcessing::updateKeyConstraintNameOnTypeChange and
// ::updateIndexNameOnKeyChange): names are not renewed from macros yet, so
// nothing is renamed and nothing is refused.
[[nodiscard]] bool updateKeyConstraintNameOnTypeChange(opf::object* key, std::int16_t new_type);
[[nodiscard]] bool updateIndexNameOnKeyChange(opf::object* index);

}  // namespace nbx::keys::stand_in
