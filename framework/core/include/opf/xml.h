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
// A null node or element reads as one without children. Where the readers
// take a text or a number, an element holding an element where its text
// belongs, or a number not written as the program writes numbers, is
// damage: they answer false and note it (note_xml_fault), so that the
// reader of a model file refuses the file.
xml_element* get_xml_elem(const xml_node* node, std::string_view name);
// Appends (does not clear first) every direct child element with the name.
void get_child_elems_by_name(const xml_node* node, std::string_view name, std::vector<xml_element*>& out);
// False (target unchanged) when the element has no first child with text.
bool get_xml_text(const xml_element* element, std::string& out, bool unescape);
// The whole text as a decimal number (digits, a leading minus for the
// signed forms only, no white space, no plus, nothing after): 0 to
// 4294967295, -2147483648 to 2147483647. False (target unchanged) for no
// text and for damage.
bool get_xml_text(const xml_element* element, std::uint32_t& out);
bool get_xml_text_int(const xml_element* element, std::int32_t& out);
// The same, of an element whose form holds child elements of that name
// beside its text.
bool get_xml_text_int(const xml_element* element, std::int32_t& out, std::string_view child_name);
// The text 0 or 1.
bool get_xml_text_bool(const xml_element* element, bool& out);
// The text as a number from `least` to `most`, read as above.
bool get_xml_number(const xml_element* element, std::int64_t least, std::int64_t most, std::int64_t& out);
// An absent attribute reads as 0 and answers true; a null element, or a
// value that is not a number of the range (read as the texts are),
// answers false.
bool get_xml_att(const xml_element* element, std::string_view name, std::uint32_t& out);
bool get_xml_att(const xml_element* element, std::string_view name, std::int32_t& out);
bool get_xml_att_number(const xml_element* element, std::string_view name, std::int64_t least, std::int64_t most,
                        std::int64_t& out);
// True when the element holds no element (but those named `child_name`,
// when one is given); otherwise the damage is noted.
bool holds_text_alone(const xml_element* element, std::string_view child_name = {});
// Notes damage found in the element (null when it is not at hand) while a
// model file is read: the file is refused with the first note, and the
// element's place in the text. Outside such a read the note goes nowhere.
void note_xml_fault(const xml_element* at, std::string reason);
// Notes that the text of the element (null: not at hand) is no value of its
// type: 'the text of the element "v" is "2", not True or False', with
// `expected` saying what it must be.
void note_xml_text_fault(const xml_element* element, std::string_view text, std::string_view expected);
// The text of the child element "datatype"; unchanged and false when that
// element is absent or has no text.
bool get_xml_datatype(const xml_node* node, std::uint32_t& code);
// Decodes the Base64 text of the element's first child. False when there is
// no text or the text is not valid Base64 of our alphabet.
bool get_xml_value(const xml_element* element, std::string& bytes);

}  // namespace opf
