#pragma once
// Private to the library: how the XML forms read an unsigned number from a
// text (an attribute's value or an element's text), shared by the readers
// of trees and the reader that takes texts as they are parsed.

#include <cstdint>
#include <string_view>

namespace opf {

// Unsigned values are written as their decimal value: the whole text is a
// number from 0 to 4294967295. Any other text is noted as damage (see
// xml_faults.h) and answers false, out unchanged.
// The damage is said of the attribute of that name of the element, or of
// the element's text when `attribute` is null.
bool parse_xml_uint32(std::string_view text, std::uint32_t& out, const char* attribute, const char* element);

}  // namespace opf
