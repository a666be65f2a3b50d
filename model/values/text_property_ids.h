#pragma once
// Property ids whose String texts take part in the XML callbacks: the
// generation-script properties, and the other String properties whose XML
// text is escaped. Generated from the property lists; ascending order.

#include <cstdint>

namespace nbx::values {

inline constexpr std::uint32_t type_script_property_ids[] = {
    242, 295, 299, 320, 321, 372, 373, 374, 380, 393, 394, 395, 403, 494, 495, 574, 656, 787, 788, 789, 825, 834, 868,
};

// Escaped besides the generation-script properties.
inline constexpr std::uint32_t escaped_text_property_ids[] = {
    2,     // Definition
    167,   // Text
    181,   // Select Statement
    191,   // SQL DDL
    339,   // Text
    647,   // Note
    651,   // RTF Note
    652,   // RTF Definition
    1104,  // Display Text
    1109,  // RTF Display Text
};

}  // namespace nbx::values
