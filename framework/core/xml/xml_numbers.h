#pragma once
// Private to the library: how the XML forms read an unsigned number from a
// text (an attribute's value or an element's text), shared by the readers
// of trees and the reader that takes texts as they are parsed.

#include <cstdint>
#include <string_view>

namespace opf {

// Unsigned values are written as their decimal value, so a number up to
// 4294967295 reads back exactly; anything else reads as the signed 32-bit
// conversion does, so negative text keeps its bits.
std::uint32_t parse_xml_uint32(std::string_view text);

}  // namespace opf
