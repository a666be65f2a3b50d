#pragma once
// The program's own Base64 variant: the usual letters and digits, then '*'
// for 62 and '-' for 63, '[' as padding, no line breaks. It is part of the
// XML model file format.

#include <cstddef>
#include <string>
#include <string_view>

namespace opf {

class Base64 {
public:
    // Replaces `out` with the encoded text; answers the number of characters.
    static std::size_t Encode(const void* data, std::size_t size, std::string& out);

    // Decodes `text` into `bytes` (replacing its content). Decoding stops at
    // the first '['; a last group cut short without padding stores nothing.
    // Any character outside the alphabet makes the text invalid: answers
    // false and leaves `bytes` empty.
    static bool Decode(std::string_view text, std::string& bytes);
};

}  // namespace opf
