#pragma once
// Well-formed UTF-8, as the model holds its texts.

#include <cstddef>
#include <string_view>

namespace opf {

// Whether the text is well-formed UTF-8: no overlong forms, no encoded
// surrogate halves, nothing above U+10FFFF.
bool is_utf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at `at` (which
// must lie inside the text); 0 when none starts there.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

}  // namespace opf
