#pragma once
// Private to the library: the text of string values in the XML forms (the
// values themselves and the names and texts of change messages).
//
// A string may hold what XML 1.0 cannot: control characters other than tab,
// line feed and carriage return, U+FFFE and U+FFFF, bytes that are not
// UTF-8. The binary form keeps them, so the XML form must too. Such a text
// is written in an escaped form and its element gets the attribute
// escapes="1": each byte that XML cannot hold becomes \xHH (two upper-case
// hex digits), the escape character itself becomes \\, and every other
// character stands as it is. A text without those bytes is written exactly
// as before, with no attribute, and an element without the attribute reads
// as it always has: no file written before changes its meaning, text that
// merely looks like an escape stays what the user typed, and the document
// stays well-formed for any XML tool. (The serializer's U+FFFD replacement
// remains for other text; string values never reach it.)

#include <string>
#include <string_view>

#include "opf/xml_node.h"

namespace opf {

// Appends `text` to the element in the form above; with `escape_entities`
// the framework's entity escaping (process_xml_data) is applied first.
void add_xml_string_text(xml_element* element, std::string_view text, bool escape_entities);

// Reads back what add_xml_string_text wrote (the element's first child).
// An element without text, or no element, leaves `out` unchanged. False,
// with `out` unchanged, for a marked text whose escapes are damaged or a
// marker this program does not know.
[[nodiscard]] bool get_xml_string_text(const xml_element* element, std::string& out, bool unescape_entities);

}  // namespace opf
