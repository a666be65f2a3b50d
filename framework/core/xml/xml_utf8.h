#pragma once
// Private to the library: the conversions at the edges of the XML tree, which
// holds UTF-8 only.

#include <cstddef>
#include <string>
#include <string_view>

#include "opf/utf8.h"

namespace opf {

// The text itself when it is UTF-8. Otherwise it came from some other source
// and each byte is taken as the Latin-1 character of the same number, so
// nothing is lost and the user sees what was there; the converted text is
// made in `scratch`.
std::string_view utf8_or_latin1(std::string_view text, std::string& scratch);

// Appends UTF-16 text as UTF-8; half a surrogate pair becomes U+FFFD.
void append_utf16_as_utf8(std::string& out, const char16_t* text, std::size_t size);

}  // namespace opf
