#pragma once
// The domain's meta attributes as the builder registers them: id, name,
// registered default and whether elements take the value of their bases.

#include <cstdint>
#include <span>

namespace nbx {

// The registered default: the value an element receives when an attribute is
// reset to its default. It is never the answer of a lookup.
enum class attribute_default : std::uint8_t {
    none,           // registered without one
    yes,            // Boolean true
    zero_unsigned,  // unsigned 0 (a meta type id)
    zero_short,     // short 0
};

struct meta_attribute_row {
    std::uint32_t id;
    const char* name;
    attribute_default default_value;
    bool inherited;
};

// The 129 rows in registration order.
std::span<const meta_attribute_row> domainMetaAttributes();

}  // namespace nbx
