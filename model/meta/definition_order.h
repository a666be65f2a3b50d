#pragma once
// The order in which the builder runs the type definition functions.

#include <cstdint>
#include <span>

namespace nbx {

struct type_definition {
    std::uint32_t type;  // the type the function completes (the first it fetches)
    void (*define)();
};

// The 305 definitions, from Generic Object (3) to DB2 LUW 10.5 (347). Every
// registered type has one, except Common Oracle Storage User (85).
std::span<const type_definition> typeDefinitionOrder();

}  // namespace nbx
