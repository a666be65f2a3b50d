#pragma once
// Helpers that build and read the few node shapes of the framework's XML
// forms (model files, object and message records, meta type filters). Other
// libraries use the same helpers, so their behaviour is part of the formats.
//
// All text is UTF-8. Text handed to a writer that is not UTF-8 is taken byte
// by byte as Latin-1, so that no byte is lost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "opf/xml_node.h"

namespace opf {

class abstract_property;

// Writers. A new child is appended after the existing children; a node that
// cannot take the child (a text, or the document node for anything but its
// one document element) gets nothing and the writer answers null.
xml_element* add_xml_elem(xml_node* node, std::string_view name);
// Decimal attribute; an attribute of the same name is replaced.
void add_xml_att(xml_element* element, std::string_view name, std::int64_t value);
// Child element "datatype" holding the code in unsigned decimal.
xml_element* add_xml_datatype(xml_node* node, std::uint32_t code);
xml_node* add_xml_text(xml_node* node, std::string_view text);
xml_node* add_xml_text(xml_node* node, std::int64_t value);
// The bytes as our Base64 variant, in a CDATA section.
void add_xml_value(xml_node* node, const void* data, std::size_t size);
// Child element "value" into which the value writes its XML form.
xml_element* add_xml_prop_value(xml_node* node, const abstract_property& value, std::uint32_t property_id);

// Readers. The text of an element is the value of its first child only.
// A null node or element reads as one without children.
xml_element* get_xml_elem(const xml_node* node, std::string_view name);
// Appends (does not clear first) every direct child element with the name.
void get_child_elems_by_name(const xml_node* node, std::string_view name, std::vector<xml_element*>& out);
// False (target unchanged) when the element has no first child with text.
bool get_xml_text(const xml_element* element, std::string& out, bool unescape);
// Signed 32-bit decimal conversion of the text (leading white space, sign,
// digits up to the first other character; saturating, 0 for no digits).
// The unsigned forms also read 2147483648 to 4294967295 exactly, so every
// unsigned value written reads back; negative text keeps its bits.
bool get_xml_text(const xml_element* element, std::uint32_t& out);
bool get_xml_text_int(const xml_element* element, std::int32_t& out);
// True is stored when the text is a number greater than 0.
bool get_xml_text_bool(const xml_element* element, bool& out);
// An absent attribute reads as 0 and answers true; a null element answers
// false.
bool get_xml_att(const xml_element* element, std::string_view name, std::uint32_t& out);
bool get_xml_att(const xml_element* element, std::string_view name, std::int32_t& out);
// The text of the child element "datatype"; unchanged and false when that
// element is absent or has no text.
bool get_xml_datatype(const xml_node* node, std::uint32_t& code);
// Decodes the Base64 text of the element's first child. False when there is
// no text or the text is not valid Base64 of our alphabet.
bool get_xml_value(const xml_element* element, std::string& bytes);

}  // namespace opf
