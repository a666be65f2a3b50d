#pragma once
// Private to the library: a list value (a Vector) written in a model file's
// XML tree as one text. When every item of the list is of one datatype
// whose item is a number (Short, Integer, Long, Long Long, or Object
// Reference naming an object), the list's element gets the attribute "e"
// with that datatype code and holds the items as one text: decimal numbers
// separated by single blanks, `<v p="1015" t="1" e="8">12 13 14</v>`.
// Any other list keeps the form of an element per item.
//
// Both ways go through the list's usual bytes (see the file records in the
// architecture notes), so the Vector class reads and writes as it always
// does. (A table's three lists of its columns took about 60 bytes of markup
// an item in the element-per-item form, a third of a large model's file.)

#include <cstdint>
#include <string>
#include <string_view>

#include "opf/binary_io.h"

namespace opf::list_text {

// The attribute of a list's element that names its items' datatype.
inline constexpr std::string_view item_code_attribute = "e";

// From the usual bytes of a Vector value: its items' code and text; false
// when the list has no such form (empty, mixed codes, a code whose item is
// not a number, a reference naming no object).
bool write(std::string_view usual, std::uint32_t& item_code, std::string& text);

// The usual bytes of a Vector value whose items of `item_code` the text
// holds; false with the reason when the text is not such a list.
bool read(std::uint32_t item_code, std::string_view text, binary_output& usual, std::string& reason);

}  // namespace opf::list_text
