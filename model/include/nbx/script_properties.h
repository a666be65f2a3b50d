#pragma once
// The properties that hold generation script text (create, drop and alter
// scripts, pre and post scripts, and the other script-like texts).

#include <cstdint>

namespace nbx {

bool isTypeScriptProperty(std::uint32_t property_id);

}  // namespace nbx
